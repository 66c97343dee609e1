#pragma once

#include <QString>
#include <array>

namespace onmachine {

// The total of the three "考生得分" cells, an empty cell counting 0: "55分".
QString TotalText(const std::array<QString, 3>& scoreCells);

}  // namespace onmachine
