#pragma once
// Ease curves: progress 0..1 in, eased progress out. Every curve gives 0 at 0 and 1 at 1; Back and Elastic
// leave the 0..1 range on the way.

#include "platform/EnumNames.h"

namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// How far the Back curves swing past their ends: about 10 %.
inline constexpr float kDefaultOvershoot = 1.70158f;

// The eased progress of `t` (clamped to 0..1). `overshoot` is read by the Back curves only.
[[nodiscard]] float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

template <>
struct EnumTraits<Ease> {
    static constexpr EnumMember<Ease> members[] = {
        {Ease::Linear, "Linear"},         {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
        {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},
        {Ease::InOutQuad, "InOutQuad"},   {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
        {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},       {Ease::OutQuart, "OutQuart"},
        {Ease::InOutQuart, "InOutQuart"}, {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
        {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},         {Ease::OutExpo, "OutExpo"},
        {Ease::InOutExpo, "InOutExpo"},   {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
        {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},
        {Ease::InOutElastic, "InOutElastic"}, {Ease::InBack, "InBack"},     {Ease::OutBack, "OutBack"},
        {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},
        {Ease::InOutBounce, "InOutBounce"},
    };
};

}  // namespace platform
