#pragma once

#include "SampleInstall.h"

namespace sample {

// Tarvo's on-machine sets of subject T from content/onmachine: one TWO_C_SJT
// row per set (texts and analyses as rich text, keys with CR LF), the
// question and answer archives in TOPRAR, and the tier sizes in
// data\GenerCodeOper.dat. Needs the base step first. A row that is already
// there keeps its notes; rows of sets no longer in content/ are removed.
void installOnMachineBank(const InstallContext& ctx);

}  // namespace sample
