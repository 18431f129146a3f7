/*
 * Edits one line of UTF-8 text with a caret and a selection, and draws both as rectangles beside
 * the text's object. Typed and pasted text goes through Replace, which puts it in place of the
 * selection and filters the result; text set from code passes the same Filter. Positions count
 * code points and become byte offsets just before the string is cut. Editing leaves the display
 * alone: LateUpdate later copies the text into textComponent and places the rectangles. Typed text
 * and keys count only between ActivateInputField and DeactivateInputField.
 */
#include "platform/gfx/input_field.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/gfx/image.h"
#include "platform/gfx/layout_group.h"
#include "platform/gfx/rect_transform.h"
#include "platform/gfx/text.h"
#include "platform/view_object.h"

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so "aé", three bytes long,
// gives 2.
int CodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

// Compares the filtered value, so setting "12a" on an integer field that holds "12" fires nothing.
// Otherwise a selection collapses and the caret keeps its place, or moves to the end of a shorter
// text.
void InputField::SetText(const std::string& value) {
    std::string v = Filter(value);
    if (v == text_) return;
    text_ = v;
    caret_ = anchor_ = std::min(caret_, CodePoints(text_));
    onValueChanged.Invoke(text_);
}

// Unlike SetText, this collapses a selection even when the text stays the same.
void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Filter(value);
    caret_ = anchor_ = std::min(caret_, CodePoints(text_));
}

void InputField::ActivateInputField() {
    // focused_ is set before the event system and the handlers run, so a call from one of them
    // back into this method ends at this test.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    // Anchor at the start and caret at the end select the whole text, so the first typed character
    // replaces it.
    anchor_ = 0;
    caret_ = CodePoints(text_);
    blink_ = 0;
    if (auto es = EventSystem::current()) {
        es->SetSelectedGameObject(viewObject());
        if (es->onTextInputWanted) es->onTextInputWanted(true);
    }
    onSelect.Invoke(text_);
}

void InputField::DeactivateInputField() {
    // Makes onEndEdit fire once per edit, though both a key and OnDisable can lead here.
    if (!focused_) return;
    focused_ = false;
    anchor_ = caret_;
    // Hidden at once: a disabled field has no LateUpdate to do it.
    if (caretBar_) caretBar_->viewObject()->SetActive(false);
    if (highlight_) highlight_->viewObject()->SetActive(false);
    if (auto es = EventSystem::current()) {
        // Cleared only while it is still this field; a selection that has moved to another object
        // stays.
        if (es->currentSelectedGameObject() == viewObject()) es->SetSelectedGameObject(nullptr);
        if (es->onTextInputWanted) es->onTextInputWanted(false);
    }
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable() && isActiveAndEnabled()) ActivateInputField();
}

void InputField::OnDisable() { DeactivateInputField(); }

// Keeps what the content type allows: digits, and a leading minus, for integers; no line breaks.
std::string InputField::Filter(const std::string& typed) const {
    std::string out;
    for (char ch : typed) {
        if (ch == '\n' || ch == '\r') continue;
        if (contentType == ContentType::IntegerNumber) {
            bool digit = ch >= '0' && ch <= '9';
            // Leading means first among the kept characters: "a-5" gives "-5", while "4-5" gives
            // "45".
            bool minus = ch == '-' && out.empty();
            if (!digit && !minus) continue;
        }
        out += ch;
    }
    if (characterLimit > 0 && CodePoints(out) > characterLimit) out.resize(Utf8ByteOffset(out, characterLimit));
    return out;
}

void InputField::Replace(const std::string& inserted) {
    int from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    std::string before = text_;
    std::string prefix = text_.substr(0, Utf8ByteOffset(text_, from)), suffix = text_.substr(Utf8ByteOffset(text_, to));
    // The whole text is filtered, not just the inserted part, because the leading minus and the
    // limit depend on what surrounds it. In an integer field with "1234", 1 to 3 selected and "x9"
    // typed, prefix "1" and suffix "4" give "194", and the caret lands at 3 - 1 = 2, after the 9.
    text_ = Filter(prefix + inserted + suffix);
    // What survived the filter of the typed part lies between the kept prefix and suffix.
    caret_ = std::clamp(CodePoints(text_) - CodePoints(suffix), 0, CodePoints(text_));
    anchor_ = caret_;
    blink_ = 0;
    Changed(before);
}

// A letter typed into an integer field with nothing selected is filtered out, leaves the text
// equal and fires no event.
void InputField::Changed(const std::string& before) {
    if (text_ != before) onValueChanged.Invoke(text_);
}

void InputField::OnTextInput(const std::string& utf8) {
    if (!focused_ || !IsInteractable()) return;
    Replace(utf8);
}

void InputField::OnKey(Key key) {
    if (!focused_) return;
    int n = CodePoints(text_);
    bool selection = anchor_ != caret_;
    std::string before = text_;
    switch (key) {
        case Key::Backspace:
            if (selection) {
                // Replace reports the change itself, so only the branches that erase directly call
                // Changed.
                Replace("");
            } else if (caret_ > 0) {
                // Erases every byte of one code point: in "aé" with the caret at 2 the offsets are
                // 1 and 3, so two bytes go.
                text_.erase(Utf8ByteOffset(text_, caret_ - 1),
                            Utf8ByteOffset(text_, caret_) - Utf8ByteOffset(text_, caret_ - 1));
                anchor_ = --caret_;
                Changed(before);
            }
            break;
        case Key::Delete:
            if (selection) {
                Replace("");
            } else if (caret_ < n) {
                // The character after the caret goes, so neither caret nor anchor moves.
                text_.erase(Utf8ByteOffset(text_, caret_),
                            Utf8ByteOffset(text_, caret_ + 1) - Utf8ByteOffset(text_, caret_));
                Changed(before);
            }
            break;
        // With a selection, the arrows only collapse it to their own side: for 1 to 4, Left gives
        // 1 and Right gives 4.
        case Key::Left: anchor_ = caret_ = std::max(0, selection ? std::min(anchor_, caret_) : caret_ - 1); break;
        case Key::Right: anchor_ = caret_ = std::min(n, selection ? std::max(anchor_, caret_) : caret_ + 1); break;
        case Key::Home: anchor_ = caret_ = 0; break;
        case Key::End: anchor_ = caret_ = n; break;
        case Key::SelectAll:
            anchor_ = 0;
            caret_ = n;
            break;
        case Key::Paste:
            if (auto es = EventSystem::current(); es && es->getClipboard) Replace(es->getClipboard());
            break;
        case Key::Copy:
            // Without a selection the clipboard keeps its content.
            if (auto es = EventSystem::current(); es && es->setClipboard && selection) {
                int from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
                es->setClipboard(
                    text_.substr(Utf8ByteOffset(text_, from), Utf8ByteOffset(text_, to) - Utf8ByteOffset(text_, from)));
            }
            break;
        // All three keep the text as typed; Escape does not restore the earlier one.
        case Key::Return:
        case Key::Escape:
        case Key::Tab: DeactivateInputField(); break;
    }
    // Restarts the blink, so the caret is visible right after a key.
    blink_ = 0;
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    blink_ += Time::unscaledDeltaTime();
    // Done before the return below, so the placeholder works without a textComponent; focus hides
    // it even while the text is empty.
    if (placeholder) placeholder->SetEnabled(text_.empty() && !focused_);
    if (!textComponent) return;
    // Must come before the caret is placed, since CharacterSpan measures what textComponent holds.
    if (textComponent->text != text_) textComponent->text = text_;
    ShowCaretAndSelection();
}

// A plain rectangle beside the text's object: `siblingOffset` 0 puts it before the text (drawn
// behind), 1 after it (on top).
Image* InputField::Part(Ref<Image>& part, const char* name, int siblingOffset) {
    // Made on first use and reused afterwards. Without a parent there is no place for a sibling,
    // so the result is null and callers must check it.
    if (part) return part.Get();
    ViewObject* textObject = textComponent->viewObject();
    ViewObject* parent = textObject->parent();
    if (!parent) return nullptr;
    ViewObject* o = ViewObject::Create(name, parent);
    RectTransform::Of(o);
    o->AddComponent<LayoutElement>()->ignoreLayout = true;
    o->SetSiblingIndex(textObject->GetSiblingIndex() + siblingOffset);
    Image* image = o->AddComponent<Image>();
    image->raycastTarget = false;
    part = image;
    return image;
}

void InputField::ShowCaretAndSelection() {
    const bool selecting = focused_ && anchor_ != caret_;
    // Visible for the first half of each period: at a rate of 2, on for 0.25 s, then off for 0.25
    // s.
    const bool blinkOn = caretBlinkRate <= 0 || std::fmod(blink_ * caretBlinkRate, 1.0f) < 0.5f;
    const bool caretOn = focused_ && !selecting && blinkOn;
    // Switched before the early return, so that parts made earlier are hidden in frames that show
    // neither.
    if (highlight_) highlight_->viewObject()->SetActive(selecting);
    if (caretBar_) caretBar_->viewObject()->SetActive(caretOn);
    if (!selecting && !caretOn) return;

    // Placed in the text's parent by the text's own position and scale.
    ViewObject* textObject = textComponent->viewObject();
    // Spans are in the text's local units. With the text at x 100 and scale 2, a span from 10 to
    // 14 has its centre at 12 and lands at 124, 8 wide.
    auto place = [&](Image* part, Rect span) {
        if (!part) return;
        RectTransform* rt = RectTransform::Of(part->viewObject());
        Vec3 s = textObject->localScale;
        rt->sizeDelta = {span.width * s.x, span.height * s.y};
        Vec2 c = span.center();
        part->viewObject()->localPosition = {textObject->localPosition.x + c.x * s.x,
                                             textObject->localPosition.y + c.y * s.y, textObject->localPosition.z};
    };
    if (selecting) {
        Image* h = Part(highlight_, "Selection", 0);
        if (h) h->color = selectionColor;
        place(h, textComponent->CharacterSpan(selectionStart(), selectionEnd()));
    } else {
        Image* bar = Part(caretBar_, "Caret", 1);
        if (bar) bar->color = customCaretColor ? caretColor : textComponent->color;
        Rect span = textComponent->CharacterSpan(caret_, caret_);
        // Centred on the glyphs' edge; at the very start, just inside the text's rectangle.
        span.width = caretWidth;
        if (caret_ > 0) span.x -= caretWidth / 2;
        place(bar, span);
    }
}
