#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace capy {

class GameObject;
class Image;
class RectTransform;
class Text;

/// One badge of the home screen's level path: the level number, a board picture telling passed,
/// current and ahead apart, the hard and super-hard marks and the stretch of path line leading
/// on from it.
class LevelInfoUI : public Component {
public:
    /// Picture indices in `boardSprs`.
    static constexpr int SPR_AHEAD = 0;
    static constexpr int SPR_PASSED = 1;
    static constexpr int SPR_CURRENT = 2;
    static constexpr int SPR_HARD = 3;
    static constexpr int SPR_SUPER_HARD = 4;
    static constexpr int SPR_HARD_CURRENT = 5;
    static constexpr int SPR_SUPER_HARD_CURRENT = 6;
    /// Local scale of the picture of a level ahead.
    static constexpr float AHEAD_SCALE = 0.8f;

    Text* levelTxt = nullptr;
    /// The number's place on the badge.
    RectTransform* levelRect = nullptr;
    Image* lineImg = nullptr;
    /// [0] the line of the current level and the levels ahead, [1] the line of passed levels.
    std::vector<Color> lineColors{Color::White(), Color::White()};
    Image* boardImg = nullptr;
    /// The seven board pictures (sprite paths), indexed as the SPR_ constants say.
    std::vector<std::string> boardSprs;
    GameObject* hardObj = nullptr;
    GameObject* superHardObj = nullptr;
    /// The tick of a won hard or super hard level, whose badge keeps its fire.
    GameObject* wonObj = nullptr;

    std::string TypeName() const override { return "LevelInfoUI"; }
    void Reflect(Reflector& r) override;

    /// Shows `level` on the badge against the profile's current level; a level of 0 or less
    /// switches the badge off.
    void Init(int level);

private:
    std::string Sprite(int index) const;
};

} // namespace capy
