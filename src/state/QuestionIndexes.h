#pragma once

#include "platform/Database.h"

#include <vector>

namespace state {

// The indexes of the question database that its per-row lookups need: the
// written items by paper and number (an entry's item, a paper's item), their
// keys by paper and blank number and by paper and item, and the error book by
// entry (its unique key) and by point. The on-machine sets, the notes and the
// common basics are found by TH, their tables' primary key, and need none.
std::vector<platform::TableIndex> questionIndexes();

}  // namespace state
