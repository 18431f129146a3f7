#pragma once

// The roulette popup: between questions, the teams on a streak of gains spin a wheel of fortune
// one after the other. It first shows every team of the current mini-game with those that earned
// a spin highlighted, then each earned team beside the wheel; a spin starts at a random speed and
// direction and slows down until it stops, ticking at every segment. What the segment means is
// read from the wheel by the players. When every spin is done (or in the school edition) it
// closes and play goes on.

#include <functional>
#include <vector>

#include "gameplay/gameplay_records.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/template.h"
#include "screens/gui_screen.h"

class Button;
class RectTransform;
class ViewObject;

// The look of a team's row: earned or not.
struct GuiTeamRouleteConfig {
    Color playerColor = Color::White();
    Vec3 playerSize{1, 1, 1};
    Vec3 playerOffset{0, 0, 0};
};

// One team's row of faces.
class GuiTeamRoulette : public Component {
public:
    Template<ViewObject> playerModel;  // one face; its first child carries the picture
    std::vector<Ref<ViewObject>> playerHolder;
    GuiTeamRouleteConfig enableConfig, disableConfig;
    PlayerList playersCache;

    void SetPlayers(const PlayerList& t, bool active);
    void CleanPlayers();
};

class GuiScreenRoulette : public GuiScreen {
public:
    // Scene settings.
    Ref<ViewObject> teamScreen, rouletteScreen;
    Ref<RectTransform> roulettePivot;  // its z rotation in degrees is the wheel's angle
    Template<GuiTeamRoulette> teamsModel;
    Ref<GuiTeamRoulette> rouletteTeam;
    Ref<Button> nextButton, spinButton;
    bool midRoulette = true;
    int roulettePartCount = 8;
    float waitingTimeAfterRotate = 1;
    float minRouletteForce = 540, maxRouletteForce = 900;  // degrees per second
    float resistence = 1.2f;                               // seconds
    float forceToStoped = 12;                              // degrees per second

    bool onSpin = false;
    std::vector<Ref<GuiTeamRoulette>> teams;
    std::vector<Ref<GuiTeamRoulette>> holderEnableTeams;
    int subScreen = -1;  // 0 team overview, 1 wheel

    // The one rule for a spin, the same as the playing screen's test for opening the roulette:
    // a player of the team has gained at least twice in a row.
    static bool EarnedSpin(const PlayerList& team);

    void SetActive(bool state) override;
    void SetTeam();
    void CleanTeams();
    void ToRoullet();
    void SetRoullet();
    void NextRoullet();
    void ClosedRoullet();
    void SetSubScreen(int index);
    // Escape closes the popup as its own next button would at the end (play goes on at the
    // tutorial or the flag); while the wheel turns it does nothing.
    bool Escape() override;
    // Starts a spin unless one runs (or the wheel has no segments); `callback` gets the final angle.
    bool SpinAction(std::function<void(float)> callback);
    int GetPartFromAngle(float angle, int partCount) const;
    // The button runs only `action` and shows; without one it hides.
    static void SetButton(Button* button, std::function<void()> action);
    void SetNextButton(std::function<void()> action);
    void SetRouletteButton(std::function<void()> action);

    float Angle() const;
    // The segment under the pointer at the last report, -1 before any.
    int lastPart = -1;

private:
    Routine Spin(std::function<void(float)> callback);
    void SetAngle(float angle);
    void FocusButton(Button* button);
    // Runs `action` unless a screen or popup change is under way (a press then did it twice).
    void WhenSettled(const std::function<void()>& action);
    RoutineHandle spin_;
    bool closing_ = false;
};
