#include "platform/Easing.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr double kPi = std::numbers::pi;

// Each family is written once as its "in" curve; "out" and "in-out" are derived from it, so the three
// always agree.
double OutBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class Shape { In, Out, InOut };

// `shape` is the overshoot of Back or the period of Elastic.
double In(Family family, double t, double shape) {
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * kPi / 2);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Expo: return t <= 0 ? 0 : std::pow(2.0, 10 * t - 10);
        case Family::Circ: return 1 - std::sqrt(std::max(0.0, 1 - t * t));
        case Family::Elastic:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return -std::pow(2.0, 10 * t - 10) * std::sin((t * 10 - 10 - 2.5 * shape) * (2 * kPi / (10 * shape)));
        case Family::Back: return (shape + 1) * t * t * t - shape * t * t;
        case Family::Bounce: return 1 - OutBounce(1 - t);
    }
    return t;
}

double Shaped(Family family, Shape shape, double t, double overshoot) {
    double param = family == Family::Elastic ? 0.3 : overshoot;
    switch (shape) {
        case Shape::In: return In(family, t, param);
        case Shape::Out: return 1 - In(family, 1 - t, param);
        case Shape::InOut:
            // The usual in-out curves swing a little wider on each half.
            if (family == Family::Back) param *= 1.525;
            if (family == Family::Elastic) param = 0.45;
            return t < 0.5 ? In(family, 2 * t, param) / 2 : 1 - In(family, 2 - 2 * t, param) / 2;
    }
    return t;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
    double x = t < 0 ? 0.0 : (t > 1 ? 1.0 : static_cast<double>(t));
    if (std::isnan(t)) x = 0;
    const int index = static_cast<int>(ease);
    if (ease == Ease::Linear || index < static_cast<int>(Ease::InSine) || index > static_cast<int>(Ease::InOutBounce))
        return static_cast<float>(x);
    // The enum lists each family as In, Out, InOut, in this file's family order.
    const int offset = index - static_cast<int>(Ease::InSine);
    static constexpr Family kFamilies[] = {Family::Sine, Family::Quad, Family::Cubic,   Family::Quart, Family::Quint,
                                           Family::Expo, Family::Circ, Family::Elastic, Family::Back,  Family::Bounce};
    const Family family = kFamilies[offset / 3];
    const Shape shape = static_cast<Shape>(offset % 3);
    return static_cast<float>(Shaped(family, shape, x, overshoot));
}

}  // namespace platform
