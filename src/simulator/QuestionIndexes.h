#pragma once

#include "platform/Database.h"

#include <vector>

namespace simulator {

// The indexes of Quillex's database that its per-row lookups need: each
// subject's written items by paper and number. The on-machine papers are
// found by Copy_ID, their tables' primary key, and need none.
std::vector<platform::TableIndex> questionIndexes();

}  // namespace simulator
