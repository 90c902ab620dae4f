#pragma once
// The board flags moved to boards/. Until the main window includes them from there, this names
// what it reads (remove with its last user).
#include "boards/BoardFlagInputs.h"

namespace app {

using boards::ComputeFirstStageFlags;
using boards::ComputeSecondStageFlags;
using boards::GatherFirstStageInputs;
using boards::GatherSecondStageInputs;
using boards::ReadRegistryEditionValues;
using boards::RegistryEditionValues;
using boards::SpdifMixerFindings;

} // namespace app
