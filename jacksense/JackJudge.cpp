/*
 * Judges a completed jack sense run. The device code sensed on each connector is compared with
 * what the speaker configuration needs, wrong connectors are marked in the record's wrong array,
 * and a verdict is returned. Judge covers line in and mic in reused as outputs, the bracket and
 * optional front jacks. JudgeUniversal adds three universal jacks whose automatic flags excuse
 * single checks. Marker gathers the marks and writes them only in Finish, so an incomplete run
 * returns early with r.wrong untouched.
 */
#include "jacksense/JackJudge.h"

#include <initializer_list>

namespace jacksense {
namespace {

using pagekit::CodeField;
using pagekit::JackSenseResults;

// Speaker configurations by their low byte.
constexpr std::uint32_t kQuad = 3, kFivePointOne = 6, kSevenPointOne = 7;

// Linear scan of the listed codes.
bool OneOf(std::int32_t value, std::initializer_list<std::int32_t> set) {
    for (std::int32_t v : set)
        if (v == value)
            return true;
    return false;
}

// An output code of a speaker-capable device: power speaker or headphone / passive speaker.
bool Speaker(std::int16_t code) {
    return code == 1 || code == 3;
}

class Marker {
  public:
    // Marks start at zero for each judgement, and Finish replaces r.wrong wholesale, so marks from
    // an earlier run are cleared.
    explicit Marker(JackSenseResults& r) : r_(r) { marks_.fill(0); }
    void Wrong(CodeField f, Verdict v) {
        marks_[static_cast<std::size_t>(f)] = 1;
        // The last call decides the verdict. For example, LineOut wrong then MicIn wrong ends with
        // InputWrong, and a later front-jack mark turns it back to OutputWrong.
        judgement_.verdict = v;
        judgement_.nothingWrong = false;
    }
    // Only raises the verdict; it marks no connector and leaves nothingWrong as it is.
    void AtLeastInputWrong() { judgement_.verdict = Verdict::InputWrong; }
    Judgement Finish() {
        r_.wrong = marks_;
        return judgement_;
    }

  private:
    JackSenseResults& r_;
    std::array<std::int32_t, pagekit::kCodeFields> marks_{};
    Judgement judgement_;
};

} // namespace

Judgement Judge(JackSenseResults& r, bool kxLayout) {
    if (!r.runCompleted)
        return {};
    // Only the low byte names the configuration; for example, 0x106 & 0xFF = 6 is 5.1.
    const std::uint32_t s = r.speakerConfig & 0xFF;
    // Here 7.1 is not a surround mode, so Rear and the reused inputs are checked only for quad and
    // 5.1.
    const bool surroundMode = s == kQuad || s == kFivePointOne;
    Marker m(r);
    const auto code = [&r](CodeField f) { return r.Code(f); };
    if (!Speaker(code(CodeField::LineOut)))
        m.Wrong(CodeField::LineOut, Verdict::OutputWrong);
    // A reused line in needs a speaker only in surround modes; in stereo it gets no mark.
    if (r.lineInAsOutput && !Speaker(code(CodeField::LineInAsOutput)) && surroundMode)
        m.Wrong(CodeField::LineInAsOutput, Verdict::OutputWrong);
    if (r.micInAsOutput && !Speaker(code(CodeField::MicInAsOutput)) && s == kFivePointOne)
        m.Wrong(CodeField::MicInAsOutput, Verdict::OutputWrong);
    // Inputs hold their device or nothing.
    if (!r.lineInAsOutput && !OneOf(code(CodeField::LineIn), {1, 3}))
        m.Wrong(CodeField::LineIn, Verdict::InputWrong);
    if (!r.micInAsOutput && !OneOf(code(CodeField::MicIn), {1, 2}))
        m.Wrong(CodeField::MicIn, Verdict::InputWrong);
    if (r.useBracket && !Speaker(code(CodeField::Rear)) && surroundMode)
        m.Wrong(CodeField::Rear, Verdict::OutputWrong);
    if (r.useBracket && !Speaker(code(CodeField::CenLfe)) && s == kFivePointOne)
        m.Wrong(CodeField::CenLfe, Verdict::OutputWrong);
    // A microphone or a source on an output jack is an input mistake.
    if (OneOf(code(CodeField::LineOut), {2, 4}) ||
        (r.lineInAsOutput && code(CodeField::LineInAsOutput) == 2) ||
        (r.micInAsOutput && code(CodeField::MicInAsOutput) == 2) ||
        (r.useBracket && (code(CodeField::Rear) == 2 || code(CodeField::CenLfe) == 2)))
        m.AtLeastInputWrong();
    // Front jacks are marked OutputWrong, even the front line in and mic in.
    if (kxLayout) {
        if (!OneOf(code(CodeField::FrontHeadphone), {1, 3, 5}))
            m.Wrong(CodeField::FrontHeadphone, Verdict::OutputWrong);
        if (!OneOf(code(CodeField::FrontLineIn), {1, 3}))
            m.Wrong(CodeField::FrontLineIn, Verdict::OutputWrong);
        if (!OneOf(code(CodeField::FrontMicIn), {1, 2}))
            m.Wrong(CodeField::FrontMicIn, Verdict::OutputWrong);
    }
    return m.Finish();
}

Judgement JudgeUniversal(JackSenseResults& r) {
    if (!r.runCompleted)
        return {};
    const std::uint32_t s = r.speakerConfig & 0xFF;
    const bool surroundMode = s == kQuad || s == kFivePointOne || s == kSevenPointOne;
    const bool centreMode = s == kFivePointOne || s == kSevenPointOne;
    // An automatic universal jack skips its connector's checks.
    const bool auto1 = r.uioAuto[0] != 0, auto2 = r.uioAuto[1] != 0, auto3 = r.uioAuto[2] != 0;
    Marker m(r);
    const auto code = [&r](CodeField f) { return r.Code(f); };
    // An automatic first jack is right when any universal jack took the speakers.
    const bool lineOutRight =
        auto1 ? Speaker(r.uioCode[0]) || Speaker(r.uioCode[1]) || Speaker(r.uioCode[2])
              : Speaker(code(CodeField::LineOut));
    // For example, auto1 with uioCode {0, 3, 0} counts as right, because the second jack holds
    // code 3.
    if (!lineOutRight)
        m.Wrong(CodeField::LineOut, Verdict::OutputWrong);
    if (r.lineInAsOutput && !auto2 && !Speaker(code(CodeField::LineInAsOutput)) && surroundMode)
        m.Wrong(CodeField::LineInAsOutput, Verdict::OutputWrong);
    if (r.micInAsOutput && !auto3 && !Speaker(code(CodeField::MicInAsOutput)) && centreMode)
        m.Wrong(CodeField::MicInAsOutput, Verdict::OutputWrong);
    if (!r.lineInAsOutput && !auto2 && !OneOf(code(CodeField::LineIn), {1, 3}))
        m.Wrong(CodeField::LineIn, Verdict::InputWrong);
    if (!r.micInAsOutput && !auto3 && !OneOf(code(CodeField::MicIn), {1, 2}))
        m.Wrong(CodeField::MicIn, Verdict::InputWrong);
    if (r.useBracket) {
        if (!Speaker(code(CodeField::Rear)) && surroundMode)
            m.Wrong(CodeField::Rear, Verdict::OutputWrong);
        if (!Speaker(code(CodeField::CenLfe)) && centreMode)
            m.Wrong(CodeField::CenLfe, Verdict::OutputWrong);
        if (r.secondBracket && !Speaker(code(CodeField::Side)) && s == kSevenPointOne)
            m.Wrong(CodeField::Side, Verdict::OutputWrong);
    }
    // Side counts whenever the bracket is used, even without a second bracket.
    if ((!auto1 && code(CodeField::LineOut) == 2) ||
        (r.lineInAsOutput && !auto2 && code(CodeField::LineInAsOutput) == 2) ||
        (r.micInAsOutput && !auto3 && code(CodeField::MicInAsOutput) == 2) ||
        (r.useBracket && (code(CodeField::Rear) == 2 || code(CodeField::CenLfe) == 2 ||
                          code(CodeField::Side) == 2)))
        m.AtLeastInputWrong();
    return m.Finish();
}

} // namespace jacksense
