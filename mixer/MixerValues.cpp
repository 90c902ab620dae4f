// Reading and writing control values, on each open mixer in turn.
#include "mixer/MixerAccess.h"

#include <algorithm>

namespace mixer {

using namespace platform;

// Reads or writes the control's values as DWORDs: `channels` values per item from `values`, with
// items 0 for a control without a list. Returns 1 once an open mixer accepts the request, and 0
// for an absent record or when none does.
int MixerAccess::Details(const MixerControlRecord& record, DWORD channels, DWORD items,
                         DWORD* values, bool write) {
    if (IsAbsent(record))
        return 0;
    MixerControlDetails details;
    details.controlId = record.controlId;
    details.channels = channels;
    details.multipleItems = items;
    details.detailSize = sizeof(DWORD);
    details.details = values;
    // The record does not say which mixer it came from, so each open mixer is tried in turn and
    // the first success ends the loop.
    for (HMIXER mixer : list_) {
        const MMRESULT r =
            write ? MixerSetControlDetails(mixer, &details, MIXER_SETCONTROLDETAILSF_VALUE)
                  : MixerGetControlDetails(mixer, &details, MIXER_GETCONTROLDETAILSF_VALUE);
        if (r == MMSYSERR_NOERROR)
            return 1;
    }
    return 0;
}

int MixerAccess::GetStereoValue(const MixerControlRecord& record, DWORD& left, DWORD& right) {
    // Two channels come back with left in v[0] and right in v[1]; left and right are untouched on
    // failure.
    DWORD v[2] = {};
    if (!Details(record, 2, 0, v, false))
        return 0;
    left = v[0];
    right = v[1];
    return 1;
}

int MixerAccess::SetStereoValue(const MixerControlRecord& record, DWORD left, DWORD right) {
    DWORD v[2] = {left, right};
    return Details(record, 2, 0, v, true);
}

int MixerAccess::SetUniformValue(const MixerControlRecord& record, DWORD value) {
    return Details(record, 1, 0, &value, true);
}

int MixerAccess::GetValue(const MixerControlRecord& record, DWORD& value) {
    DWORD v = 0;
    if (!Details(record, 1, 0, &v, false))
        return 0;
    value = v;
    return 1;
}

int MixerAccess::SetValue(const MixerControlRecord& record, DWORD value) {
    return Details(record, 1, 0, &value, true);
}

int MixerAccess::GetSelection(const MixerControlRecord& record, std::vector<DWORD>& flags) {
    // One value per list item. A control with no items reads nothing and returns 0, leaving flags
    // as they were.
    std::vector<DWORD> read(record.multipleItems);
    if (read.empty() || !Details(record, 1, record.multipleItems, read.data(), false))
        return 0;
    flags = std::move(read);
    return 1;
}

int MixerAccess::SetSelection(const MixerControlRecord& record, std::span<const DWORD> flags) {
    std::vector<DWORD> written(record.multipleItems, 0);
    // Flags are cut or zero-padded to the control's item count. For example, 3 flags for a 5-item
    // selector write {f0, f1, f2, 0, 0}.
    std::copy_n(flags.begin(), std::min(flags.size(), written.size()), written.begin());
    return !written.empty() && Details(record, 1, record.multipleItems, written.data(), true);
}

} // namespace mixer
