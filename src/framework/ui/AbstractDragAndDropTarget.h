#pragma once
// A place that drag items can be dropped on: it says which item ids belong here.

#include "platform/Component.h"

namespace framework {

template <class TId>
class AbstractDragAndDropTarget : public platform::Component {
public:
    [[nodiscard]] virtual bool Compare(const TId& id) const = 0;
};

}  // namespace framework
