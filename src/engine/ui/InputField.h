#pragma once
// A one-line text field. Selecting it (by click, keys or code) starts editing, with a blinking
// caret; typed text comes from SDL text input and goes in at the cursor (Left, Right, Home and End
// move it; Backspace and Delete remove a character); Return ends the edit and Escape ends it with
// the text from before; Up and Down end it and move on. While it stays selected, typing or an
// editing key edits again. The character limit counts UTF-16 code units, so an
// umlaut counts once and a character beyond U+FFFF twice.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Callback.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Text;

enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler, public ISubmitHandler {
public:
    int characterLimit = 0;  // 0 = no limit
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;  // shown while the field is empty and not edited
    Callback<const std::string&> onValueChanged;
    Callback<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Inserts typed text at the cursor, dropping characters the content type refuses or the limit
    // has no room for.
    void Append(const std::string& utf8);
    // Deletes the character before / after the cursor.
    void Backspace();
    void DeleteForward();
    // The cursor as a byte offset into the text, always on a character boundary.
    std::size_t caret() const { return caret_; }
    void MoveCaret(int characters);
    void SetCaret(std::size_t byte);

    void OnPointerClick(PointerEventData& data) override;
    void OnUpdateSelected(BaseEventData& data) override;
    void OnSubmit(BaseEventData& data) override;
    void OnSelect(BaseEventData& data) override;
    void OnDeselect(BaseEventData& data) override;
    void OnDisable() override;
    void LateUpdate() override;
    void RefreshVisuals() override;

private:
    void Set(std::string text, bool notify);
    // The typing keys belong to the selected field (one at a time).
    void ReserveTypingKeys(bool reserve);
    static inline Handle<InputField> keyboardOwner_;
    bool Accepts(char32_t c, const std::string& current) const;
    std::string text_;
    std::string textBeforeEdit_;
    std::size_t caret_ = 0;
    bool focused_ = false;
    bool activatedThisFrame_ = false;
};

}  // namespace Engine
