#pragma once

#include <algorithm>
#include <string>

#include "platform/event_util.h"
#include "platform/gfx/event_system.h"
#include "platform/gfx/selectable.h"

class Image;
class Text;

// A one-line text input. A click focuses it (onSelect: start of editing) and selects all of it;
// typing replaces the selection or inserts at the caret; Backspace/Delete remove; Paste inserts
// the clipboard; Return, Escape or a click elsewhere end editing (onEndEdit). Every change of the
// text invokes onValueChanged; setting the text it already has does not. While focused, a thin
// blinking caret stands after the glyph at the caret, and a selection is highlighted behind the
// text (both are objects made beside the text's, which layout groups ignore).
class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber };

    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;         // code points; 0: no limit
    float caretWidth = 3;           // canvas units
    float caretBlinkRate = 1;       // blinks per second; 0: always on
    bool customCaretColor = false;  // false: the caret takes the text's colour
    Color caretColor{0.2f, 0.2f, 0.2f, 1};
    Color selectionColor{0.66f, 0.81f, 1, 0.75f};
    EventUtil::EventString onValueChanged, onEndEdit, onSelect;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    int caretPosition() const { return caret_; }  // in code points
    // The selection as code points [start, end); empty when start == end.
    int selectionStart() const { return std::min(anchor_, caret_); }
    int selectionEnd() const { return std::max(anchor_, caret_); }
    // The caret bar and the selection highlight; null until first shown.
    Image* caretGraphic() const { return caretBar_.Get(); }
    Image* selectionGraphic() const { return highlight_.Get(); }

    // Input routed here by the event system while focused.
    void OnTextInput(const std::string& utf8);
    void OnKey(Key key);

    void OnPointerClick(const PointerEventData&) override;

protected:
    void LateUpdate() override;  // shows the text, the caret and the placeholder
    void OnDisable() override;

private:
    std::string Filter(const std::string& typed) const;
    void Replace(const std::string& inserted);
    void Changed(const std::string& before);
    void ShowCaretAndSelection();
    Image* Part(Ref<Image>& part, const char* name, int siblingOffset);

    std::string text_;
    bool focused_ = false;
    int caret_ = 0, anchor_ = 0;  // selection between anchor and caret, code points
    float blink_ = 0;
    Ref<Image> caretBar_, highlight_;
};
