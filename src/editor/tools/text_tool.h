// The text tool: a press opens the in-place editor for a new text at the snapped press point;
// Enter, a click elsewhere or any command adds what was typed as one "add" step.
#pragma once

#include "tool.h"

namespace kinsheet {

class TextTool final : public Tool
{
public:
    using Tool::Tool;
    void press(const ViewMouseEvent &e) override;
    QCursor cursor() const override { return QCursor(Qt::IBeamCursor); }
};

} // namespace kinsheet
