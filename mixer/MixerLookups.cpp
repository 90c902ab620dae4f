// Finding the program's controls by line type and name, on each open mixer in turn.
#include "mixer/MixerAccess.h"
#include "mixer/MixerText.h"

#include <array>

namespace mixer {
namespace {

using namespace platform;

// Asks the mixer for its line of the given component type, for example the speakers or the wave-in
// destination. `line` is cleared first so that only the component type guides the lookup, and it
// is filled on success.
bool LineOfType(HMIXER mixer, DWORD componentType, MixerLine& line) {
    line = MixerLine{};
    line.componentType = componentType;
    return MixerGetLineInfo(mixer, &line, MIXER_GETLINEINFOF_COMPONENTTYPE) == MMSYSERR_NOERROR;
}

// The first source line of the destination whose short name is `name` or `alternative` (without
// regard to case). Lines that cannot be read are skipped.
bool SourceLineNamed(HMIXER mixer, DWORD destinationType, std::string_view name,
                     std::string_view alternative, MixerLine& source,
                     MixerLine* destination = nullptr) {
    MixerLine dst;
    if (!LineOfType(mixer, destinationType, dst))
        return false;
    if (destination)
        *destination = dst;
    // connections is the destination's count of source lines. Each source is requested by the
    // destination index and a source index from 0 to connections-1.
    for (DWORD i = 0; i < dst.connections; ++i) {
        source = MixerLine{};
        source.destination = dst.destination;
        source.source = i;
        // An unreadable source is skipped rather than ending the search, so a later source can
        // still match.
        if (MixerGetLineInfo(mixer, &source, MIXER_GETLINEINFOF_SOURCE) != MMSYSERR_NOERROR)
            continue;
        const std::string_view shortName = NameOf(source.shortName);
        // An empty name or alternative never matches. With both empty, for example an unread
        // line-in name, the search always fails.
        if ((!name.empty() && EqualsNoCase(shortName, name)) ||
            (!alternative.empty() && EqualsNoCase(shortName, alternative)))
            return true;
    }
    return false;
}

// Fetches one control of the given type on the line into `out`: count 1, with controls pointing at
// the single record.
bool ControlOfType(HMIXER mixer, DWORD lineId, DWORD controlType, MixerControlRecord& out) {
    MixerLineControls request;
    request.lineId = lineId;
    request.controlType = controlType;
    request.count = 1;
    request.controls = &out;
    return MixerGetLineControls(mixer, &request, MIXER_GETLINECONTROLSF_ONEBYTYPE) ==
           MMSYSERR_NOERROR;
}

// The same single-record request, but by control id; used once a control has been picked from a
// full listing.
bool ControlById(HMIXER mixer, DWORD controlId, MixerControlRecord& out) {
    MixerLineControls request;
    request.controlId = controlId;
    request.count = 1;
    request.controls = &out;
    return MixerGetLineControls(mixer, &request, MIXER_GETLINECONTROLSF_ONEBYID) ==
           MMSYSERR_NOERROR;
}

// Chains the name lookup and the type lookup, so it is false if the destination, the named source
// or its control is missing.
bool SourceControl(HMIXER mixer, DWORD destinationType, std::string_view shortName,
                   DWORD controlType, MixerControlRecord& out) {
    MixerLine source;
    return SourceLineNamed(mixer, destinationType, shortName, {}, source) &&
           ControlOfType(mixer, source.lineId, controlType, out);
}

bool LineControl(HMIXER mixer, DWORD componentType, DWORD controlType, MixerControlRecord& out) {
    MixerLine line;
    return LineOfType(mixer, componentType, line) &&
           ControlOfType(mixer, line.lineId, controlType, out);
}

// Runs `find` on each open mixer until one succeeds; the record is absent unless one did.
template <typename Find>
int FirstMixer(const std::vector<HMIXER>& mixers, MixerControlRecord& record, Find find) {
    // The caller's record is marked absent before the search, so a failed search never leaves an
    // earlier control in it.
    SetAbsent(record);
    for (HMIXER mixer : mixers) {
        // Each mixer searches into a fresh absent record, and only a successful search is copied
        // to `record`, so a partial write by a failed one is dropped.
        MixerControlRecord found = AbsentRecord();
        if (find(mixer, found)) {
            record = found;
            return 1;
        }
    }
    return 0;
}

} // namespace

// 1 if any open mixer's recording destination has a source whose short name is SPDIF, compared
// without case.
int MixerAccess::HasSpdifRecordingLine() {
    for (HMIXER mixer : list_) {
        MixerLine source;
        if (SourceLineNamed(mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, "SPDIF", {}, source))
            return 1;
    }
    return 0;
}

int MixerAccess::FindSpdifInMonitorSwitch(MixerControlRecord& record) {
    return FirstMixer(list_, record, [](HMIXER m, MixerControlRecord& r) {
        return SourceControl(m, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, "SPDIF",
                             MIXERCONTROL_CONTROLTYPE_ONOFF, r);
    });
}

int MixerAccess::FindPlaybackSourceMute(MixerControlRecord& record, std::string_view shortName) {
    return FirstMixer(list_, record, [&](HMIXER m, MixerControlRecord& r) {
        return SourceControl(m, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, shortName,
                             MIXERCONTROL_CONTROLTYPE_MUTE, r);
    });
}

// Unlike the other finders, this matches a substring of the on/off control's long name, so "Rear"
// finds any name containing "Rear".
int MixerAccess::FindPlaybackSwitchByName(std::string_view namePart, MixerControlRecord& record) {
    return FirstMixer(list_, record, [&](HMIXER m, MixerControlRecord& r) {
        MixerLine dst;
        if (!LineOfType(m, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, dst))
            return false;
        // Speaker sources are tried in order, and the first whose on/off control's name contains
        // namePart wins.
        for (DWORD i = 0; i < dst.connections; ++i) {
            MixerLine source;
            source.destination = dst.destination;
            source.source = i;
            // Sources that cannot be read or that have no on/off control are passed over.
            if (MixerGetLineInfo(m, &source, MIXER_GETLINEINFOF_SOURCE) != MMSYSERR_NOERROR ||
                !ControlOfType(m, source.lineId, MIXERCONTROL_CONTROLTYPE_ONOFF, r))
                continue;
            // The long name, compared with case: "rear" is not "Rear".
            if (NameOf(r.name).find(namePart) != std::string_view::npos)
                return true;
        }
        return false;
    });
}

int MixerAccess::FindLineMute(MixerControlRecord& record, DWORD componentType) {
    return FirstMixer(list_, record, [&](HMIXER m, MixerControlRecord& r) {
        return LineControl(m, componentType, MIXERCONTROL_CONTROLTYPE_MUTE, r);
    });
}

int MixerAccess::FindLineVolume(MixerControlRecord& record, DWORD componentType) {
    return FirstMixer(list_, record, [&](HMIXER m, MixerControlRecord& r) {
        return LineControl(m, componentType, MIXERCONTROL_CONTROLTYPE_VOLUME, r);
    });
}

// Uses the line-in's display name; if that name is empty nothing is found and the record stays
// absent.
int MixerAccess::FindLineInMute(MixerControlRecord& record) {
    return FindPlaybackSourceMute(record, records_.LineInName);
}

// The same source lookup as FindLineInMute, but for the volume control.
int MixerAccess::FindLineInVolume(MixerControlRecord& record) {
    return FirstMixer(list_, record, [&](HMIXER m, MixerControlRecord& r) {
        return SourceControl(m, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, records_.LineInName,
                             MIXERCONTROL_CONTROLTYPE_VOLUME, r);
    });
}

int MixerAccess::FindSpdifRecordingSource(MixerControlRecord& record, DWORD& index, LONG& count) {
    return FindRecordingSourceItem(record, index, count, false);
}

int MixerAccess::FindMicRecordingSource(MixerControlRecord& record, DWORD& index, LONG& count) {
    return FindRecordingSourceItem(record, index, count, true);
}

// Finds the recording selector, a mux on the recording destination, and the wanted source's
// position in its item list. index and count are written only on success.
int MixerAccess::FindRecordingSourceItem(MixerControlRecord& record, DWORD& index, LONG& count,
                                         bool microphone) {
    // For the microphone this is the system's display name of its line. Otherwise it is "SPDIF",
    // and "DIGITAL OUT" is also accepted as the source line's short name.
    const std::string_view item = microphone ? std::string_view(records_.MicrophoneName) : "SPDIF";
    const std::string_view alternative = microphone ? std::string_view() : "DIGITAL OUT";
    return FirstMixer(list_, record, [&](HMIXER m, MixerControlRecord& r) {
        MixerLine source, dst;
        // The destination is returned through the extra pointer because the mux belongs to the
        // destination line, not to the source.
        if (!SourceLineNamed(m, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, item, alternative, source,
                             &dst) ||
            !ControlOfType(m, dst.lineId, MIXERCONTROL_CONTROLTYPE_MUX, r))
            return false;
        std::array<MixerListText, kMaxSelectorItems> texts{};
        MixerControlDetails details;
        details.controlId = r.controlId;
        details.channels = 1;
        // At most kMaxSelectorItems item names are read into the fixed array, and items past that
        // are not searched.
        details.multipleItems = std::min<DWORD>(r.multipleItems, kMaxSelectorItems);
        details.detailSize = sizeof(MixerListText);
        details.details = texts.data();
        // A mux with no items counts as not found before any read.
        if (details.multipleItems == 0 ||
            MixerGetControlDetails(m, &details, MIXER_GETCONTROLDETAILSF_LISTTEXT) !=
                MMSYSERR_NOERROR)
            return false;
        // Item names are compared with `item` alone, without case. For example, a microphone named
        // "Mic" matching the item "mic" at position 2 gives index 2.
        for (DWORD i = 0; i < details.multipleItems; ++i) {
            if (EqualsNoCase(NameOf(texts[i].name), item)) {
                index = i;
                // count is the recording destination's number of source lines, not the number of
                // selector items.
                count = static_cast<LONG>(dst.connections);
                return true;
            }
        }
        return false;
    });
}

// Looks for a loudness control with the short name "Stereo Mic" on the microphone source of the
// recording destination.
int MixerAccess::FindStereoMicSwitch(MixerControlRecord& record) {
    return FirstMixer(list_, record, [&](HMIXER m, MixerControlRecord& r) {
        MixerLine source;
        if (!SourceLineNamed(m, MIXERLINE_COMPONENTTYPE_DST_WAVEIN, records_.MicrophoneName, {},
                             source) ||
            source.controls == 0)
            return false;
        // All of the source's controls are listed at once, because the choice depends on both type
        // and name, which the by-type query cannot express.
        std::vector<MixerControl> controls(source.controls);
        MixerLineControls request;
        request.lineId = source.lineId;
        request.count = source.controls;
        request.controls = controls.data();
        if (MixerGetLineControls(m, &request, MIXER_GETLINECONTROLSF_ALL) != MMSYSERR_NOERROR)
            return false;
        // The first match is read again by id into r; if that read fails, this mixer counts as not
        // found.
        for (const MixerControl& c : controls)
            if (c.controlType == MIXERCONTROL_CONTROLTYPE_LOUDNESS &&
                EqualsNoCase(NameOf(c.shortName), "Stereo Mic"))
                return ControlById(m, c.controlId, r);
        return false;
    });
}

} // namespace mixer
