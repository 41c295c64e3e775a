/*
 * Edits one line of UTF-8 text held in text_, with the caret as a byte offset. Typed text and key
 * presses arrive through OnUpdateSelected, which calls Append, Backspace, DeleteForward and
 * MoveCaret; changes to the text pass through Set, which applies the limit and notifies listeners.
 * ActivateInputField and DeactivateInputField bracket an edit and switch text input on and off,
 * while ReserveTypingKeys records the field that holds the typing keys in a handle shared by the
 * class. LateUpdate brings both back in line with the selection and then refreshes the text
 * component.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// Splits UTF-8 into code points with their byte lengths; broken bytes are dropped.
template <typename F>
void ForEachCodePoint(const std::string& s, F&& f) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; a continuation byte or an invalid lead gives
        // 0 and is skipped.
        const int len = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        // Strips the length marker from the lead byte: for two bytes the mask is 0xFF >> 3 = 0x1F,
        // so C3 A4 starts as 3 and becomes (3 << 6) | 0x24 = 0xE4.
        char32_t cp = len == 1 ? b : b & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = ok && (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok) f(cp, s.substr(i, len));
        // A sequence with a bad continuation byte is left by one byte, so a valid character that
        // starts inside it is still found.
        i += ok ? len : 1;
    }
}

}  // namespace

// Control characters are refused for each content type. Append passes the whole text including
// what it has already inserted, so for the number types a minus sign passes only while the field
// is empty.
bool InputField::Accepts(char32_t c, const std::string& current) const {
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard: return true;
        case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && current.empty());
        case ContentType::DecimalNumber:
            return (c >= '0' && c <= '9') || (c == '-' && current.empty()) || (c == '.' && current.find('.') == std::string::npos);
        case ContentType::Alphanumeric:
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                   (c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7);
    }
    return false;
}

void InputField::Set(std::string text, bool notify) {
    // Keep whole characters up to the limit.
    std::string kept;
    std::size_t units = 0;
    ForEachCodePoint(text, [&](char32_t cp, const std::string& bytes) {
        const std::size_t need = cp >= 0x10000 ? 2 : 1;
        // Returning skips just this character: with a limit of 3 and 2 units used, a character
        // needing 2 is dropped, yet a later one needing 1 still fits.
        if (characterLimit > 0 && units + need > static_cast<std::size_t>(characterLimit)) return;
        units += need;
        kept += bytes;
    });
    if (kept == text_) return;
    text_ = std::move(kept);
    // The caret goes to the end here, so callers that edit in the middle set it again afterwards.
    caret_ = text_.size();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCaret(std::size_t byte) {
    // Clamps to the text, then steps back from continuation bytes so the caret does not split a
    // character.
    byte = std::min(byte, text_.size());
    while (byte > 0 && byte < text_.size() && (static_cast<unsigned char>(text_[byte]) & 0xC0) == 0x80) --byte;
    caret_ = byte;
}

void InputField::MoveCaret(int characters) {
    std::size_t at = std::min(caret_, text_.size());
    for (; characters < 0 && at > 0; ++characters) {
        --at;
        while (at > 0 && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) --at;
    }
    for (; characters > 0 && at < text_.size(); --characters) {
        ++at;
        while (at < text_.size() && (static_cast<unsigned char>(text_[at]) & 0xC0) == 0x80) ++at;
    }
    caret_ = at;
}

void InputField::Append(const std::string& utf8) {
    if (readOnly) return;
    const std::size_t at = std::min(caret_, text_.size());
    std::string inserted;
    // Counting starts from the existing text, so a full field drops the typed characters;
    // otherwise Set would cut the tail of the text instead.
    std::size_t units = Utf16Length(text_);
    ForEachCodePoint(utf8, [&](char32_t cp, const std::string& bytes) {
        const std::size_t need = cp >= 0x10000 ? 2 : 1;
        if (characterLimit > 0 && units + need > static_cast<std::size_t>(characterLimit)) return;
        if (!Accepts(cp, text_.substr(0, at) + inserted + text_.substr(at))) return;
        units += need;
        inserted += bytes;
    });
    if (inserted.empty()) return;
    Set(text_.substr(0, at) + inserted + text_.substr(at), true);
    caret_ = at + inserted.size();
}

void InputField::Backspace() {
    if (readOnly || caret_ == 0 || text_.empty()) return;
    const std::size_t end = std::min(caret_, text_.size());
    // MoveCaret finds the start of the previous character, which may be several bytes long; the
    // bytes between start and end are then removed.
    MoveCaret(-1);
    const std::size_t start = caret_;
    Set(text_.substr(0, start) + text_.substr(end), true);
    caret_ = start;
}

void InputField::DeleteForward() {
    if (readOnly || caret_ >= text_.size()) return;
    const std::size_t start = caret_;
    MoveCaret(1);
    const std::size_t end = caret_;
    Set(text_.substr(0, start) + text_.substr(end), true);
    caret_ = start;
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable() || !isActiveAndEnabled()) return;
    focused_ = true;
    activatedThisFrame_ = true;
    textBeforeEdit_ = text_;
    caret_ = text_.size();
    InputManager::Instance().SetTextEditing(true);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
    // Selecting can lead to OnSelect, which calls this method again; focused_ is already set, so
    // that call returns at once.
    if (!hasSelection()) Select();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    InputManager::Instance().SetTextEditing(false);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    // focused_ is cleared before the listeners run, so a nested call from one of them does not end
    // the edit twice.
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSubmit(BaseEventData& data) {
    if (!focused_) {
        ActivateInputField();
        data.Use();
    }
}

// A field gives up the keys only if it holds them, so a late release cannot take them from the
// field selected after it.
void InputField::ReserveTypingKeys(bool reserve) {
    if (reserve) {
        keyboardOwner_ = this;
    } else if (keyboardOwner_.Get() == this) {
        keyboardOwner_ = nullptr;
    } else {
        return;  // another field holds them
    }
    InputManager::Instance().SetTypingKeysReserved(reserve);
}

void InputField::OnSelect(BaseEventData& data) {
    Selectable::OnSelect(data);
    ReserveTypingKeys(true);
    // Selected means ready for typing, with the caret showing.
    ActivateInputField();
}

void InputField::OnUpdateSelected(BaseEventData& data) {
    const InputManager& input = InputManager::Instance();
    const bool editKey = input.GetKeyDown(Keys::Backspace) || input.GetKeyDown(Keys::Delete) ||
                         input.GetKeyDown(Keys::LeftArrow) || input.GetKeyDown(Keys::RightArrow) ||
                         input.GetKeyDown(Keys::Home) || input.GetKeyDown(Keys::End);
    if (!focused_) {
        // After Return the field is still selected: typing or an editing key goes on editing.
        if (input.textInput().empty() && !editKey) return;
        ActivateInputField();
        if (!focused_) return;
        // The key that resumes an edit counts, unlike the one that first opened the field, so the
        // block below handles it in the same frame.
        activatedThisFrame_ = false;
    }
    // The key that started editing is not typed into the field.
    if (!activatedThisFrame_) {
        if (input.GetKeyDown(Keys::UpArrow) || input.GetKeyDown(Keys::DownArrow) || input.PadSteeredThisFrame()) {
            // Up and down (and any way of the pad's arrows or stick, which move no caret) leave
            // the field: the edit ends and the move goes on to the neighbour.
            DeactivateInputField();
            // Returns before data.Use(), so this field leaves the event unused.
            return;
        }
        const std::string typed = input.textInput();
        if (!typed.empty()) Append(typed);
        if (input.GetKeyDown(Keys::Backspace)) Backspace();
        if (input.GetKeyDown(Keys::Delete)) DeleteForward();
        if (input.GetKeyDown(Keys::LeftArrow)) MoveCaret(-1);
        if (input.GetKeyDown(Keys::RightArrow)) MoveCaret(1);
        if (input.GetKeyDown(Keys::Home)) caret_ = 0;
        if (input.GetKeyDown(Keys::End)) caret_ = text_.size();
        // A pad button (A, B, ...) ends the edit and keeps the text, as Return does: a pad has
        // no other way out, and B must not throw the typed text away nor leave the screen.
        const bool padButton = input.ControllerButtonDownThisFrame().has_value();
        if (input.GetKeyDown(Keys::Return) || input.GetKeyDown(Keys::KeypadEnter) || padButton) {
            DeactivateInputField();
        } else if (input.GetKeyDown(Keys::Escape)) {
            // Restored before the edit ends, so onEndEdit reports the old text.
            Set(textBeforeEdit_, true);
            DeactivateInputField();
        }
    }
    data.Use();
}

void InputField::OnDeselect(BaseEventData& data) {
    DeactivateInputField();
    ReserveTypingKeys(false);
    Selectable::OnDeselect(data);
}

void InputField::OnDisable() {
    DeactivateInputField();
    ReserveTypingKeys(false);
    Selectable::OnDisable();
}

void InputField::LateUpdate() {
    // Only while its event system is the current one: a popup's own system must get every key.
    const bool selected = hasSelection();
    if (!selected) DeactivateInputField();
    // Claims the keys when the field is selected without holding them and releases them in the
    // opposite case.
    if (selected != (keyboardOwner_.Get() == this)) ReserveTypingKeys(selected);
    RefreshVisuals();
    activatedThisFrame_ = false;
}

void InputField::RefreshVisuals() {
    Selectable::RefreshVisuals();
    if (Text* t = textComponent.Get()) {
        t->richText = false;
        t->text = text_;
        // The cursor blinks twice a second in real time.
        t->caretVisible = focused_ && std::fmod(Time::unscaledTime(), 1.0) < 0.5;
        // A caret at the end of the text is passed on as npos.
        t->caretByte = caret_ < text_.size() ? caret_ : std::string::npos;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty() && !focused_);
}

}  // namespace Engine
