#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/ValueActionList.h"

namespace capy {

class GameObject;
class Text;

/// A choice among text options. A click opens a list of rows under the control, drawn on top
/// of its canvas ("<name> List", rows "Item 0", "Item 1"...) with a clear full-screen blocker
/// behind it; a row sets `value`, the blocker just closes the list. `value` and `options` are
/// authored; change them at run time with SetValue / AddOptions / ClearOptions.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    void Reflect(Reflector& r) override;
    std::vector<std::string> options;
    int value = 0;
    Handle<Text> captionText;
    float itemHeight = 100;
    float itemFontSize = 44;
    std::string listSprite;
    Color listColor = Color::White();
    Color itemColor = Color::White();
    Color selectedItemColor{0.85f, 0.85f, 0.85f, 1};
    Color itemTextColor{0.196f, 0.196f, 0.196f, 1};
    ValueActionList<int> onValueChanged;

    std::string TypeName() const override { return "Dropdown"; }

    /// Selects option `index` (clamped to the options); notifies when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    /// The selected option's text ("" without options).
    std::string SelectedText() const;
    /// Writes the selected option into `captionText`.
    void RefreshShownValue();

    /// Opens the list (nothing without options or a canvas above).
    void Show();
    /// Closes the list.
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }
    /// The open list's object, or nullptr.
    GameObject* listObject() const { return list_.get(); }

    /// Shows the selected option in the caption.
    void Start() override;
    /// Closes an open list.
    void OnDisable() override;
    /// Opens or closes the list while interactable.
    void OnPointerClick(const PointerEventData& event) override;

private:
    void Set(int index, bool notify);

    Handle<GameObject> list_;
    Handle<GameObject> blocker_;
};

} // namespace capy
