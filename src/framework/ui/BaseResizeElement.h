#pragma once
// A link of a width-driven resize chain: the head measures the camera's view when it starts and hands each
// next element the width it got, in pixels (100 to a world unit).

#include "platform/Component.h"

namespace framework {

class BaseResizeElement : public platform::Component {
public:
    virtual void Resize() {}
    // Called by the previous element of the chain.
    virtual void Resize(float /*parentWidth*/) {}

protected:
    virtual void Init() {}
    void Start() override { Init(); }
};

}  // namespace framework
