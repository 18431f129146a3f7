#include "platform/gfx/input_field.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/gfx/text.h"
#include "platform/view_object.h"

namespace {
// Byte offset of code point `index` in `s` (the end when past it).
size_t ByteOf(const std::string& s, int index) {
    size_t i = 0;
    for (int k = 0; k < index && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

int CodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
}  // namespace

void InputField::SetText(const std::string& value) {
    std::string v = Filter(value);
    if (v == text_) return;
    text_ = v;
    caret_ = anchor_ = std::min(caret_, CodePoints(text_));
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = Filter(value);
    caret_ = anchor_ = std::min(caret_, CodePoints(text_));
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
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
    if (!focused_) return;
    focused_ = false;
    anchor_ = caret_;
    if (auto es = EventSystem::current()) {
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
            bool minus = ch == '-' && out.empty();
            if (!digit && !minus) continue;
        }
        out += ch;
    }
    if (characterLimit > 0 && CodePoints(out) > characterLimit) out.resize(ByteOf(out, characterLimit));
    return out;
}

void InputField::Replace(const std::string& inserted) {
    int from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    std::string before = text_;
    std::string prefix = text_.substr(0, ByteOf(text_, from)), suffix = text_.substr(ByteOf(text_, to));
    text_ = Filter(prefix + inserted + suffix);
    // What survived the filter of the typed part lies between the kept prefix and suffix.
    caret_ = std::clamp(CodePoints(text_) - CodePoints(suffix), 0, CodePoints(text_));
    anchor_ = caret_;
    blink_ = 0;
    Changed(before);
}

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
                Replace("");
            } else if (caret_ > 0) {
                text_.erase(ByteOf(text_, caret_ - 1), ByteOf(text_, caret_) - ByteOf(text_, caret_ - 1));
                anchor_ = --caret_;
                Changed(before);
            }
            break;
        case Key::Delete:
            if (selection) {
                Replace("");
            } else if (caret_ < n) {
                text_.erase(ByteOf(text_, caret_), ByteOf(text_, caret_ + 1) - ByteOf(text_, caret_));
                Changed(before);
            }
            break;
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
            if (auto es = EventSystem::current(); es && es->setClipboard && selection) {
                int from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
                es->setClipboard(text_.substr(ByteOf(text_, from), ByteOf(text_, to) - ByteOf(text_, from)));
            }
            break;
        case Key::Return:
        case Key::Escape:
        case Key::Tab: DeactivateInputField(); break;
    }
    blink_ = 0;
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    blink_ += Time::unscaledDeltaTime();
    if (placeholder) placeholder->SetEnabled(text_.empty() && !focused_);
    if (!textComponent) return;
    // The caret blinks at the caret position, drawn as a bar character in the text itself.
    bool caretOn = focused_ && std::fmod(blink_, 1.0f) < 0.5f;
    if (!caretOn) {
        if (textComponent->text != text_) textComponent->text = text_;
        return;
    }
    std::string shown = text_;
    shown.insert(ByteOf(shown, caret_), "|");
    if (textComponent->text != shown) textComponent->text = shown;
}
