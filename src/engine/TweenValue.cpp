/*
 * Interpolates a value between two ends and passes it to a setter, with one template serving the
 * four value types. The ends are fixed once, by Initialize for an ordinary tween or by MakeFrom
 * for one that runs towards the current value; Apply then works from them alone and does not read
 * the property again.
 */
#include "engine/TweenValue.h"

namespace capy::detail {

namespace {
// These overloads give the template one spelling for its arithmetic. A new value type needs all
// three, a MakeValueTween overload and a place in the type check of TweenManager::To.
float Add(float a, float b) { return a + b; }
Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float Sub(float a, float b) { return a - b; }
Vec2 Sub(Vec2 a, Vec2 b) { return a - b; }
Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
// Differences may be negative: fading alpha from 1 to 0 gives a change of -1.
Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
float Scale(float a, float s) { return a * s; }
Vec2 Scale(Vec2 a, float s) { return a * s; }
Vec3 Scale(Vec3 a, float s) { return a * s; }
Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), given_(end) {}

    void MakeFrom(bool fromRelative) override {
        if (!get_ || !set_) return;
        // The value as it stands becomes the end. With 5 now and 2 given, the tween runs from 2 to
        // 5, or from 7 to 5 when relative.
        const T current = get_();
        start_ = fromRelative || relative ? Add(current, given_) : given_;
        end_ = current;
        initialized = true; // the start values are fixed now, not when the delay ends
        // Shown at once, so the old value does not stay visible while a delay runs.
        set_(start_);
    }

protected:
    void Initialize() override {
        if (!get_) return;
        start_ = get_();
        // With 5 now and 2 given, the end is 2, or 7 when relative.
        end_ = relative ? Add(start_, given_) : given_;
    }

    void Apply(float eased, int loop, bool) override {
        if (!set_) return;
        const T change = Sub(end_, start_);
        // Incremental loops move on by the whole change once per loop done.
        const T base = loop ? Add(start_, Scale(change, static_cast<float>(loop))) : start_;
        // The fraction is not clamped, so overshooting eases pass the end. From 0 to 10 in loop 2
        // at 0.5, the base is 20 and the value 25.
        set_(Add(base, Scale(change, eased)));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T given_;
    T start_{}, end_{};
};

template <class T>
std::shared_ptr<TweenCore> Make(std::function<T()> get, std::function<void(T)> set, T end, float duration) {
    auto core = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end);
    // A negative or NaN duration becomes 0, since neither compares greater than 0.
    core->duration = duration > 0 ? duration : 0;
    return core;
}
} // namespace

std::shared_ptr<TweenCore> MakeValueTween(std::function<float()> get, std::function<void(float)> set, float end,
                                          float duration) {
    return Make<float>(std::move(get), std::move(set), end, duration);
}
std::shared_ptr<TweenCore> MakeValueTween(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                                          float duration) {
    return Make<Vec2>(std::move(get), std::move(set), end, duration);
}
std::shared_ptr<TweenCore> MakeValueTween(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                                          float duration) {
    return Make<Vec3>(std::move(get), std::move(set), end, duration);
}
std::shared_ptr<TweenCore> MakeValueTween(std::function<Color()> get, std::function<void(Color)> set, Color end,
                                          float duration) {
    return Make<Color>(std::move(get), std::move(set), end, duration);
}

} // namespace capy::detail
