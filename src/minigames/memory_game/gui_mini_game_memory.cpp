/*
 * Deals shuffled pictures onto pairs of cards and takes the board through memorising, an optional
 * pick of the target, finding its twin, and the answer. The controller's skip button ends
 * memorising; CheckGameMode then either takes a target itself or waits for a card press in
 * PickTarget, and both ways meet in MemoryBehaviour(0), whose skip leads to sub-screen 4. The
 * stages share the flags and colours on the cards, which SetState turns into what is seen, so
 * flags must be set before SetAnswerState is called. answerPair holds pointers into
 * questionAnswer, which therefore must not be resized while a question runs.
 */
#include "minigames/memory_game/gui_mini_game_memory.h"

#include <algorithm>
#include <numeric>

#include "catalogue/game_manager.h"
#include "catalogue/list_util.h"
#include "content/media/loading_file.h"
#include "gameplay/gameplay_manager.h"
#include "gameplay/gui_screen_mini_game.h"
#include "platform/gfx/animator.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image.h"
#include "platform/gfx/selectable.h"
#include "platform/gfx/text.h"
#include "platform/view_object.h"
#include "screens/gui_data.h"

namespace {

GuiScreenMiniGame* Controller() { return GuiScreenMiniGame::instance; }

void Tint(const Ref<Image>& view, Color color) {
    if (view) view->color = color;
}

void Enable(const Ref<Image>& view, bool state) {
    if (view) view->SetEnabled(state);
}

// No click reaches a card until the pick stage gives it one.
void Mute(GuiMemoryAnswer& card) {
    if (!card.selectButton) return;
    card.selectButton->onClick.RemoveAllListeners();
    card.selectButton->interactable = false;
}

}  // namespace

// ---- a card ----

void GuiMemoryAnswer::SetAwake() {
    // Runs on each entry to the question, before SetQuestion, so that Mute already has a button to
    // work on. Switching the face graphics off keeps the last question's pictures out of sight
    // until SetState turns them on again.
    if (background) selectButton = background->viewObject()->GetComponent<Button>();
    Enable(background, false);
    Enable(image, false);
    Enable(backImage, true);
}

void GuiMemoryAnswer::ToFlip(bool state) {
    if (anim) anim->SetBool("Flip", state);
}

// Unlike SetState(0), which turns the card face up, this leaves "State" 0 with the back showing.
// The flags stay as they were; SetQuestion rewrites them.
void GuiMemoryAnswer::ResetAnim() {
    if (anim) anim->SetInteger("State", 0);
    ToFlip(true);
    Tint(background, Color::White());
    Tint(backImage, Color::White());
}

void GuiMemoryAnswer::SetState(int state) {
    // The face graphics that preparing the board switched off come back whenever a card is
    // turned; the flip decides which side shows.
    Enable(background, true);
    Enable(image, true);
    Color white = Color::White();
    switch (state) {
        case 0:
            if (image) image->viewObject()->SetActive(true);
            Tint(background, white);
            ToFlip(false);
            break;
        case 1:
            // Pairs outside the question carry white as their targetColor, so they are revealed
            // untinted.
            Tint(background, targetColor);
            ToFlip(false);
            break;
        case 2:
            // With pairs P, Q and R coloured and P the target, P's first card lies face up, the
            // second cards of P, Q and R have coloured backs, and the first cards of Q and R have
            // white ones. The twin is thus one of three coloured choices.
            if (isAnswer && isTrue && index == 0) {  // the target card
                Tint(background, white);
                ToFlip(false);
            } else {
                Tint(backImage, isAnswer && index == 1 ? targetColor : white);
                ToFlip(true);
            }
            break;
        case 3:
            Tint(backImage, isAnswer && index == 0 ? targetColor : white);
            ToFlip(true);
            break;
        default: break;
    }
    if (anim) {
        anim->SetBool("Correct", isTrue);
        anim->SetInteger("State", state);
        // Looked up once and kept, when the scene has set no canvas.
        if (!canvas) canvas = anim->viewObject()->GetComponent<Canvas>();
    }
    if (canvas) canvas->sortingOrder = isTrue ? 1 : 0;
}

ViewObject* GuiMemoryAnswer::Root() const { return anim ? anim->viewObject() : nullptr; }

void GuiMemoryAnswerPair::SetPair(const std::string& picture, bool isAnswer, Color color) {
    data = picture;
    if (!answerA || !answerB) return;
    if (answerA->image) {
        // A failed load must not leave the previous question's picture: two pairs would match.
        if (!LoadingFile::LoadingImage(answerA->image.Get(), picture, true)) answerA->image->texture = nullptr;
        // The second card takes the texture and scale of the first instead of loading again, so
        // the two always look alike, also when the load failed and the texture is null.
        if (answerB->image) {
            answerB->image->texture = answerA->image->texture;
            answerB->image->viewObject()->localScale = answerA->image->viewObject()->localScale;
        }
    }
    for (GuiMemoryAnswer* card : {answerA, answerB}) {
        card->targetColor = color;
        card->isTrue = false;
        card->isAnswer = isAnswer;
        Mute(*card);
    }
    // SetState tells the two cards of a pair apart by this index alone: the first can be the
    // face-up target, the second the hidden twin.
    answerA->index = 0;
    answerB->index = 1;
}

// ---- the screen ----

int GuiMiniGameMemory::Mode() const { return matchData ? matchData->mode : 0; }

Routine GuiMiniGameMemory::ScreenBehaviour(int index, int last) {
    // A question closed early takes its skip button and the stage with it.
    if (last == 3 && index != 4) {
        if (auto* c = Controller()) c->SetSkipButton(nullptr);
        for (GuiMemoryAnswer& card : questionAnswer) Mute(card);
    }
    if (last == 4) {
        if (questionAnim) questionAnim->SetTrigger("Hide");
        // Turns the cards to their backs and removes the answer's tints before the next question.
        for (GuiMemoryAnswer& card : questionAnswer) card.ResetAnim();
        SetStage(-1);
    }
    if (last == 3 && index != 4 && questionAnim) questionAnim->SetTrigger("Hide");
    if (last == 2) {
        LeaveWaiting();
        for (GuiMemoryTeamWaiting& panel : waitingScreens)
            if (panel.screen) panel.screen->SetActive(false);
    }
    if (transitionTime > 0) co_await WaitSeconds{transitionTime};

    if (index == 2) {
        ShowWaiting();
        EnterWaiting();
    } else if (index == 3) {
        // The cards must be on their backs before the panel shows. SetQuestion comes only after
        // the pause, and its SetAnswerState(0) then turns them face up together.
        for (GuiMemoryAnswer& card : questionAnswer) card.SetAwake();
        if (questionAnim) questionAnim->SetTrigger("Show");
        if (prepareSeconds > 0) co_await WaitSeconds{prepareSeconds};
        SetQuestion();
        if (auto* c = Controller()) {
            // Installed after the cards are dealt, because EndMemorising works on answerPair.
            // Leaving during the pause stops the routine before this handler exists.
            c->SetSkipButton([this] { EndMemorising(); });
            c->SetTime(TimeData::memoryGameShowImage);
        }
    } else if (index == 4) {
        SetAnswer();
    }
}

void GuiMiniGameMemory::ShowWaiting() {
    MatchQuestion* question = GameplayManager::GetQueueQuestion();
    const TeamData* team = question && !question->team.empty() ? &question->team.front() : nullptr;
    int mode = Mode();
    // Modes and panels are numbered differently: mode 2 (versus) takes panel 1, mode 1 (team)
    // takes panel 2, and other modes take the solo panel 0.
    size_t panelIndex = mode == 2 ? 1 : mode == 1 ? 2 : 0;
    if (panelIndex >= waitingScreens.size()) return;
    GuiMemoryTeamWaiting& panel = waitingScreens[panelIndex];
    if (panel.screen) panel.screen->SetActive(true);
    if (mode == 0) return;  // solo: no player data

    std::vector<Player> shown;
    if (team) {
        // Versus shows the asking player beside the first answering one; team shows the first two
        // answering players. A missing player goes in as null, so the others keep their slots.
        if (mode == 2) {
            shown.push_back(team->questionPlayer);
            shown.push_back(team->answerCorrectPlayer.empty() ? nullptr : team->answerCorrectPlayer[0]);
        } else {
            for (size_t i = 0; i < 2; ++i)
                shown.push_back(i < team->answerCorrectPlayer.size() ? team->answerCorrectPlayer[i] : nullptr);
        }
    }
    const GameplayConfig& config = GameManager::config();
    for (size_t i = 0; i < panel.players.size(); ++i) {
        PlayerGui& slot = panel.players[i];
        Player p = i < shown.size() ? shown[i] : nullptr;
        // A slot with nobody to show stays empty rather than showing the last question's player.
        Player configured = p ? config.GetPlayer(p->character) : nullptr;
        auto character = p ? GuiData::GetPlayer(p->character) : std::nullopt;
        if (slot.icon) {
            slot.icon->texture = character ? character->penalityIcon : nullptr;
            slot.icon->viewObject()->SetActive(p != nullptr);
        }
        if (slot.name) {
            slot.name->text = configured ? configured->name : "";
            slot.name->viewObject()->SetActive(p != nullptr);
        }
    }
}

void GuiMiniGameMemory::SetQuestion() {
    auto data = BeginQuestion<MemoryGameData>();
    SetStage(-1);
    if (!data) return;

    // Card numbers are shuffled, not the cards, because the pairs keep pointers to the cards where
    // they stand.
    std::vector<size_t> order(questionAnswer.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::vector<size_t> cards = ListUtil::Shuffle(order);
    std::vector<std::string> pictures = ListUtil::Shuffle(data->questionImage);
    std::vector<Color> colours;
    if (GuiData* table = GuiData::Instance()) colours = ListUtil::Shuffle(table->answerColor);

    // As many pairs as the board has room for and the record has pictures; the colours (the
    // choices of a question) never outnumber the pairs.
    size_t pairs = std::min(cards.size() / 2, pictures.size());
    colours_ = static_cast<int>(std::min(colours.size(), pairs));
    answerPair.clear();
    // Pair j takes the shuffled cards 2j and 2j+1. With 8 cards, 3 pictures and 2 colours, pairs
    // is min(4, 3) = 3 and colours_ is 2: the first two pairs are coloured, the third is white,
    // and the last two shuffled cards are hidden.
    for (size_t j = 0; j < pairs; ++j) {
        GuiMemoryAnswerPair pair;
        pair.answerA = &questionAnswer[cards[2 * j]];
        pair.answerB = &questionAnswer[cards[2 * j + 1]];
        bool coloured = static_cast<int>(j) < colours_;
        pair.SetPair(pictures[j], coloured, coloured ? colours[j] : Color::White());
        answerPair.push_back(pair);
    }
    for (size_t k = 0; k < cards.size(); ++k) {
        GuiMemoryAnswer& card = questionAnswer[cards[k]];
        bool used = k < 2 * pairs;
        if (!used) {  // no pair for it on this board
            card.isTrue = false;
            card.isAnswer = false;
            Mute(card);
        }
        if (ViewObject* root = card.Root()) root->SetActive(used);
    }
    // Comes after the dealing, since SetState passes each card's isTrue to the animator and the
    // draw order; at this point no card is the target.
    SetAnswerState(0);
    SetStage(0);
    MarkQuestionShown();
}

// The stage is recorded even without a text to show, because PickTarget relies on it.
void GuiMiniGameMemory::SetStage(int stage) {
    stage_ = stage;
    if (!stageText) return;
    switch (stage) {
        case 0: stageText->text = memoriseText; break;
        case 1: stageText->text = answerText; break;
        case 2: stageText->text = findText; break;
        case 3: stageText->text = chooseText; break;
        default: stageText->text.clear(); break;
    }
}

void GuiMiniGameMemory::SetAnswerState(int state) {
    for (GuiMemoryAnswer& card : questionAnswer) card.SetState(state);
}

void GuiMiniGameMemory::EndMemorising() {
    auto* c = Controller();
    if (c) c->SetSkipButton(nullptr);
    // In team and versus the pick has no time limit, so the clock stops here; MemoryBehaviour(0)
    // starts it again. Solo goes straight there.
    if (c && Mode() != 0) c->SetTimeActive(false);
    CheckGameMode();
}

void GuiMiniGameMemory::CheckGameMode() {
    if (answerPair.empty()) {  // nothing to find: straight on to the answer's skip
        MemoryBehaviour(0);
        return;
    }
    // A pick needs at least two coloured pairs: the target and one other choice. With fewer
    // there is nothing to pick (none at all left the board stuck), so the target is drawn.
    if (Mode() == 0 || colours_ < 2) {
        // The front pair is already a random one, because cards and pictures were shuffled when
        // dealt. It is also a coloured one whenever colours_ is at least 1.
        answerPair.front().answerA->isTrue = true;
        answerPair.front().answerB->isTrue = true;
        MemoryBehaviour(0);
        return;
    }
    // A fresh order for the find stage: PickTarget gives out these colours in place of the ones
    // the cards were picked by.
    if (GuiData* table = GuiData::Instance()) pickColours_ = ListUtil::Shuffle(table->answerColor);
    for (size_t p = 0; p < answerPair.size(); ++p) {
        GuiMemoryAnswer* a = answerPair[p].answerA;
        if (!a->isAnswer) continue;
        // The first card of every coloured pair counts as the target for now; PickTarget takes the
        // mark off those not picked.
        a->isTrue = true;
        if (a->selectButton) {
            a->selectButton->interactable = true;
            a->selectButton->onClick.AddListener([this, p] { PickTarget(p); });
        }
    }
    MemoryBehaviour(1);
}

// The choose stage installs neither a timer nor a skip, so within this screen only a card press
// moves it on.
void GuiMiniGameMemory::MemoryBehaviour(int behaviour) {
    if (behaviour == 1) {
        SetAnswerState(3);
        SetStage(3);
        return;
    }
    SetAnswerState(2);
    SetStage(2);
    if (auto* c = Controller()) {
        c->SetSkipButton([this] { GoToAnswer(); });
        c->SetTime(TimeData::memoryGameAnswer);
    }
}

void GuiMiniGameMemory::GoToAnswer() {
    if (auto* c = Controller()) {
        // Cleared here because ScreenBehaviour removes the skip button only when the question is
        // left for something other than the answer.
        c->SetSkipButton(nullptr);
        c->SetTimeActive(false);
        c->SetScreen(4);
    }
}

void GuiMiniGameMemory::PickTarget(size_t picked) {
    // The stage check drops a press that arrives outside the choose stage, such as a second one
    // after a target has been picked.
    if (picked >= answerPair.size() || stage_ != 3) return;
    for (GuiMemoryAnswer& card : questionAnswer) Mute(card);
    GuiMemoryAnswerPair& target = answerPair[picked];
    // The first card has been marked since CheckGameMode; marking its twin completes the target
    // pair.
    target.answerB->isTrue = true;
    Color first = pickColours_.empty() ? Color::White() : pickColours_[0];
    target.answerA->targetColor = first;
    target.answerB->targetColor = first;
    // The other pairs in a new order: the next colours go to as many of them as the question has
    // choices left; the rest take white and leave the question.
    std::vector<size_t> others;
    for (size_t p = 0; p < answerPair.size(); ++p)
        if (p != picked) others.push_back(p);
    others = ListUtil::Shuffle(others);
    for (size_t i = 0; i < others.size(); ++i) {
        GuiMemoryAnswerPair& pair = answerPair[others[i]];
        // The target has used one colour, hence the + 1. With 5 pairs, colours_ 3 and 5 pick
        // colours, i = 0 and 1 take pickColours_[1] and [2], while i = 2 and 3 turn white: three
        // choices again, though maybe on other pairs than before.
        bool coloured = static_cast<int>(i) + 1 < colours_ && i + 1 < pickColours_.size();
        Color color = coloured ? pickColours_[i + 1] : Color::White();
        for (GuiMemoryAnswer* card : {pair.answerA, pair.answerB}) {
            card->targetColor = color;
            card->isAnswer = coloured;
        }
        // Only first cards were marked for the pick, so clearing them leaves the picked pair as
        // the sole target.
        pair.answerA->isTrue = false;
    }
    MemoryBehaviour(0);
}

void GuiMiniGameMemory::SetAnswer() {
    if (!ShownQuestion()) return;
    SetAnswerState(1);
    SetStage(1);
    GuiMiniGame::SetAnswer();
}

std::vector<std::string> GuiMiniGameMemory::QuestionPictures(const MatchQuestion& question) const {
    // Returns all the record's pictures, even if the board has room for fewer pairs, since the
    // shuffle that chooses among them comes later, in SetQuestion.
    if (auto data = question.As<MemoryGameData>()) return data->questionImage;
    return {};
}
