#pragma once
// The straight line through two points, read as y for a given x.

namespace framework {

class EquationOfLine {
public:
    EquationOfLine(float x1, float y1, float x2, float y2) : _x1(x1), _y1(y1), _x2(x2), _y2(y2) {}

    // Two points with the same x give no slope: the line then stands for the first point's y everywhere.
    [[nodiscard]] float GetY(float x) const {
        if (_x2 == _x1) return _y1;
        return _y1 + (x - _x1) * (_y2 - _y1) / (_x2 - _x1);
    }

private:
    float _x1, _y1, _x2, _y2;
};

}  // namespace framework
