#pragma once

// The look of the Quiz screen: its tutorial, waiting panel and three question layouts.

class GuiMiniGameQuiz;
class ViewObject;

struct QuizParts {
    GuiMiniGameQuiz* screen = nullptr;
    ViewObject* root = nullptr;
};

// Builds the Quiz screen under the playing screen's `parent`.
QuizParts BuildQuizScreen(ViewObject* parent);
