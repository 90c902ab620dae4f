/*
 * Owns a playback device's voices and turns them into one period of the codec's eight channels at
 * a time. RenderPeriod opens the OpenAL Soft loopback device lazily. If that works, each playing
 * voice gets a source that is kept one period ahead with queued buffers, the loopback output is
 * rendered, and the speaker outputs are spread onto codec channels. If the device cannot be
 * opened, voices are mixed straight into the codec channels instead. Each period actually consumed
 * is reported back through RenderVoice::PeriodHeard, which advances play cursors and collects due
 * notifications.
 */
#include "vhw/RenderEndpoint.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>

namespace vhw {
namespace {

constexpr double kSpeedOfSound = 343.3; // metres a second
constexpr std::array<int, kCodecChannels> kStraight = {0, 1, 2, 3, 4, 5, 6, 7};

// The system's coordinates are left-handed (+z ahead), OpenAL's right-handed (-z ahead).
void Vector(ALuint source, ALenum what, const Vector3& v) {
    // Only z is negated, for both position and direction vectors, so handedness flips while x and
    // y keep their meaning.
    alSource3f(source, what, v[0], v[1], -v[2]);
}

double Dot(const Vector3& a, const Vector3& b) {
    return double{a[0]} * b[0] + double{a[1]} * b[1] + double{a[2]} * b[2];
}

// Stopping first marks every queued buffer as processed, so all of them can be unqueued and
// deleted, not just the finished ones.
void DropQueue(ALuint source) {
    alSourceStop(source);
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (queued <= 0)
        return;
    std::vector<ALuint> buffers(static_cast<std::size_t>(queued));
    alSourceUnqueueBuffers(source, queued, buffers.data());
    alDeleteBuffers(queued, buffers.data());
}

} // namespace

RenderEndpoint::RenderEndpoint(const RenderDeviceSpec& description, std::uint32_t speakerConfig)
    : spec_(description), speakerConfig_(speakerConfig) {}

// Deletes each voice's OpenAL source while the loopback device still exists.
RenderEndpoint::~RenderEndpoint() {
    for (auto& v : voices_)
        Release(*v);
}

std::shared_ptr<backend::RenderBuffer>
RenderEndpoint::CreateBuffer(const PcmFormat& format, std::uint32_t bytes, bool positional) {
    voices_.push_back(std::make_shared<RenderVoice>(format, bytes, positional));
    return voices_.back();
}

std::shared_ptr<backend::RenderBuffer>
RenderEndpoint::DuplicateBuffer(const backend::RenderBuffer& original) {
    // Every buffer of this device is one of its voices.
    voices_.push_back(
        std::make_shared<RenderVoice>(static_cast<const RenderVoice&>(original), true));
    return voices_.back();
}

// The source is cleared even when no device exists, so a later RenderPeriod would create a fresh
// one.
void RenderEndpoint::Release(RenderVoice& voice) {
    if (voice.source && al_) {
        al_->MakeCurrent();
        DropQueue(voice.source);
        alDeleteSources(1, &voice.source);
        AlLoopback::ClearCurrent();
    }
    voice.source = 0;
}

// An unknown pointer is ignored.
void RenderEndpoint::RemoveBuffer(const backend::RenderBuffer* buffer) {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [buffer](const auto& v) {
        return static_cast<const backend::RenderBuffer*>(v.get()) == buffer;
    });
    if (it == voices_.end())
        return;
    Release(**it);
    voices_.erase(it);
}

void RenderEndpoint::SetSpeakerConfig(std::uint32_t config) {
    speakerConfig_ = config;
    // An open device is re-laid out for the new configuration; an unopened one picks it up when
    // first opened.
    if (al_)
        al_->Reset(LayoutForSpeakerConfig(config));
}

bool RenderEndpoint::Virtualizes() const {
    return LayoutForSpeakerConfig(speakerConfig_).hrtf;
}

void RenderEndpoint::SetReverb(const RoomReverb& reverb) {
    reverb_ = reverb;
    reverbDirty_ = true;
}

void RenderEndpoint::SetMasterVolume(std::int32_t volume) {
    listenerGain = GainOfMillibels(volume);
}

bool RenderEndpoint::Active() const {
    return std::any_of(voices_.begin(), voices_.end(), [](const auto& v) { return v->Playing(); });
}

void RenderEndpoint::LoseAll() {
    for (auto& v : voices_) {
        v->Stop();
        v->lost = true;
    }
}

// The open is attempted once; after a failure every later period takes the direct-mix path without
// retrying.
bool RenderEndpoint::EnsureDevice() {
    if (!alTried_) {
        alTried_ = true;
        al_ = AlLoopback::Open(LayoutForSpeakerConfig(speakerConfig_));
    }
    return al_ != nullptr;
}

double RenderEndpoint::DopplerPitch(const RenderVoice& voice) const {
    // Non-positional voices, mode 2 voices (pinned to the listener with no rolloff by Place) and a
    // zero Doppler factor get no pitch shift.
    if (!voice.Positional() || voice.position.mode == 2 || listener.dopplerFactor <= 0.0f)
        return 1.0;
    const bool relative = voice.position.mode == 1;
    Vector3 toSource{};
    for (int i = 0; i < 3; ++i)
        toSource[i] = voice.position.position[i] - (relative ? 0.0f : listener.position[i]);
    const double distance = std::sqrt(Dot(toSource, toSource));
    if (distance < 1e-6)
        return 1.0;
    // The speed of sound is scaled into the listener's distance units. distanceFactor is kept at
    // least 1e-6 so the division cannot blow up.
    const double c = kSpeedOfSound / std::max(listener.distanceFactor, 1e-6f);
    const double df = listener.dopplerFactor;
    const double vl = relative ? 0.0 : Dot(toSource, listener.velocity) / distance;
    const double vs = Dot(toSource, voice.position.velocity) / distance;
    // The ratio is (c − df·vl)/(c − df·vs), with both velocities projected on the
    // listener-to-source line. Each term is capped at c/df so neither factor goes negative.
    // Example: c 343.3, df 1, vl 0, vs 34.33 gives 343.3/308.97 ≈ 1.11. The result is then held
    // within 0.1 to 10.
    return std::clamp((c - df * std::min(vl, c / df)) / (c - df * std::min(vs, c / df)), 0.1, 10.0);
}

void RenderEndpoint::Place(const RenderVoice& voice) const {
    const ALuint s = voice.source;
    const SoundPosition& p = voice.position;
    alSourcei(s, AL_SOURCE_RELATIVE, p.mode != 0 ? AL_TRUE : AL_FALSE);
    Vector(s, AL_POSITION, p.mode == 2 ? Vector3{0, 0, 0} : p.position);
    Vector(s, AL_DIRECTION, p.coneOrientation);
    // A zero reference distance is lifted to 1e-6, and the max distance never drops below the min
    // distance.
    alSourcef(s, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 1e-6f));
    alSourcef(s, AL_MAX_DISTANCE, std::max(p.maxDistance, p.minDistance));
    alSourcef(s, AL_ROLLOFF_FACTOR, p.mode == 2 ? 0.0f : listener.rolloffFactor);
    alSourcef(s, AL_CONE_INNER_ANGLE, static_cast<float>(p.insideConeAngle));
    alSourcef(s, AL_CONE_OUTER_ANGLE, static_cast<float>(p.outsideConeAngle));
    alSourcef(s, AL_CONE_OUTER_GAIN, GainOfMillibels(p.coneOutsideVolume));
}

void RenderEndpoint::Feed(RenderVoice& voice) {
    // The layout's feedSlot decides which of the eight buffer channels each codec slot lands in.
    // The Doppler pitch is applied by resampling in FeedPeriod, not by the source's pitch.
    if (!voice.FeedPeriod(al_->Layout().feedSlot, DopplerPitch(voice), scratch_))
        return;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, voice.Positional() ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_71CHN32,
                 scratch_.data(), static_cast<ALsizei>(scratch_.size() * sizeof(float)),
                 static_cast<ALsizei>(kDeviceRate));
    alSourceQueueBuffers(voice.source, 1, &buffer);
}

void RenderEndpoint::RenderPeriod(std::vector<float>& codec, Callbacks& fired) {
    // The output is zeroed first because both paths only add into it.
    codec.assign(kPeriodFrames * kCodecChannels, 0.0f);
    if (!EnsureDevice()) {
        // Without OpenAL Soft the buffers still play: mixed straight into the codec's channels.
        const SpeakerLayout& layout = LayoutForSpeakerConfig(speakerConfig_);
        // This is the union of the codec channels that any speaker output of the layout reaches.
        // Channels outside it stay silent here too.
        std::uint8_t carried = 0;
        for (std::size_t o = 0; o < layout.outputs; ++o)
            carried |= layout.outputSlots[o];
        for (auto& v : voices_) {
            if (!v->Playing() || !v->FeedPeriod(kStraight, 1.0, scratch_))
                continue;
            for (std::size_t i = 0; i < kPeriodFrames; ++i) {
                if (v->Positional()) {
                    // Positional voices have no placement without OpenAL. They go equally to
                    // channels 0 and 1 at about −3 dB each.
                    codec[i * kCodecChannels] += scratch_[i] * 0.7071f;
                    codec[i * kCodecChannels + 1] += scratch_[i] * 0.7071f;
                    continue;
                }
                for (std::size_t c = 0; c < kCodecChannels; ++c)
                    if (carried >> c & 1)
                        codec[i * kCodecChannels + c] += scratch_[i * kCodecChannels + c];
            }
            // With nothing queued, the period just mixed counts as heard at once.
            v->PeriodHeard(fired);
        }
        return;
    }
    al_->MakeCurrent();
    // Reverb changes are applied on the next render, since the device must be current.
    if (reverbDirty_) {
        al_->SetReverb(reverb_);
        reverbDirty_ = false;
    }
    alListenerf(AL_GAIN, listenerGain);
    alListener3f(AL_POSITION, listener.position[0], listener.position[1], -listener.position[2]);
    const float orientation[6] = {listener.front[0], listener.front[1], -listener.front[2],
                                  listener.top[0],   listener.top[1],   -listener.top[2]};
    alListenerfv(AL_ORIENTATION, orientation);

    // Collects the voices that own a source this period, so their processed buffers can be checked
    // after rendering.
    std::vector<RenderVoice*> fed;
    for (auto& vp : voices_) {
        RenderVoice& v = *vp;
        if (!v.Playing()) {
            if (v.source)
                DropQueue(v.source);
            continue;
        }
        if (!v.source) {
            alGenSources(1, &v.source);
            if (v.Positional()) {
                if (al_->ReverbSlot())
                    alSource3i(v.source, AL_AUXILIARY_SEND_FILTER,
                               static_cast<ALint>(al_->ReverbSlot()), 0, AL_FILTER_NULL);
            } else {
                // Non-positional voices bypass spatialisation, so their eight channels reach the
                // matching outputs unchanged.
                alSourcei(v.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
            }
        }
        if (v.Positional())
            Place(v);
        // A fresh or restarted voice resumes feeding from its heard position with an empty queue.
        if (v.needsStart) {
            DropQueue(v.source);
            v.DropFeed();
            Feed(v);
            Feed(v); // one period ahead of what is heard
            v.needsStart = false;
            alSourcePlay(v.source);
        } else if (v.PeriodsAhead() < 2) {
            Feed(v);
        }
        fed.push_back(&v);
    }

    const SpeakerLayout& layout = al_->Layout();
    rendered_.resize(kPeriodFrames * layout.outputs);
    al_->Render(rendered_.data(), kPeriodFrames);
    // Each output's slot mask may name several codec channels; the output is added to every one of
    // them.
    for (std::size_t i = 0; i < kPeriodFrames; ++i)
        for (std::size_t o = 0; o < layout.outputs; ++o)
            for (std::size_t c = 0; c < kCodecChannels; ++c)
                if (layout.outputSlots[o] >> c & 1)
                    codec[i * kCodecChannels + c] += rendered_[i * layout.outputs + o];

    for (RenderVoice* v : fed) {
        ALint processed = 0;
        alGetSourcei(v->source, AL_BUFFERS_PROCESSED, &processed);
        if (processed > 0) {
            std::vector<ALuint> done(static_cast<std::size_t>(processed));
            alSourceUnqueueBuffers(v->source, processed, done.data());
            alDeleteBuffers(processed, done.data());
        }
        // Each processed buffer is one period heard. The loop stops once the voice's final period
        // ends playback.
        for (ALint k = 0; k < processed && v->Playing(); ++k)
            v->PeriodHeard(fired);
        ALint state = 0;
        alGetSourcei(v->source, AL_SOURCE_STATE, &state);
        // A source that stopped while its voice still plays has run out of queued data.
        if (v->Playing() && state != AL_PLAYING)
            v->needsStart = true; // ran dry: start again from what was heard
    }
}

} // namespace vhw
