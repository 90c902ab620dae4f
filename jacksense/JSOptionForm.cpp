/*
 * Builds the jack sense setup dialog: a box for sensing on plug events with two radio choices of
 * which events, a box for the warning before a run, and three radio choices of when the guide
 * opens. Each control's click handler edits options_ directly, so options_ is the dialog's working
 * state. showEvent reloads options_ and pushes it onto the controls through ShowOptions; Ok writes
 * it back and sets the driver's automatic-sensing item. Cancel writes nothing.
 */
#include "jacksense/JSOptionForm.h"

#include "controls/TRzBmpButton.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepLabel.h"
#include "driver/Operations.h"
#include "pagekit/text/LanguageState.h"
#include "platform/Registry.h"

namespace jacksense {
namespace {

// The two radio sets get separate group numbers, so choosing a result mode is kept apart from the
// plug choice.
constexpr int kPlugGroup = 1, kResultGroup = 2;

} // namespace

TJSOptionForm::TJSOptionForm(const pagekit::text::LanguageState& language, driver::Operations& ops,
                             const boards::JackSenseTraits& board, QWidget* parent)
    : controls::SkinDialog("TJSOptionForm", parent, QSize(520, 300)), language_(language),
      ops_(ops), board_(board) {
    autoSense_ = new controls::TepBMPCheckBox("JSOptionForm_AutoSense_epBMPCheckBox", this);
    autoSense_->move(20, 46);
    autoSenseCaption_ = AddLabel("JSOptionForm_AutoSense_Label", QRect(46, 44, 460, 22));
    plug_ = new controls::TepBMPRadioButton("JSOptionForm_Plug_epBMPRadioButton", this, kPlugGroup);
    plug_->move(46, 74);
    plugCaption_ = AddLabel("JSOptionForm_Plug_Label", QRect(72, 72, 430, 22));
    plugUnplug_ = new controls::TepBMPRadioButton("JSOptionForm_PlugUnplug_epBMPRadioButton", this,
                                                  kPlugGroup);
    plugUnplug_->move(46, 100);
    plugUnplugCaption_ = AddLabel("JSOptionForm_PlugUnplug_Label", QRect(72, 98, 430, 22));
    warning_ = new controls::TepBMPCheckBox("JSOptionForm_Warning_epBMPCheckBox", this);
    warning_->move(20, 134);
    warningCaption_ = AddLabel("JSOptionForm_Warning_Label", QRect(46, 132, 460, 22));
    // The index i is the value stored in displayMode: 0 for EzcAlways, 1 for EzcError, 2 for
    // EzcNever; ShowOptions uses the same value to pick result_[mode]. For example, i = 1 gives
    // controls named "JSOptionForm_EzcError_epBMPRadioButton" and "JSOptionForm_EzcError_Label".
    const char* results[] = {"EzcAlways", "EzcError", "EzcNever"};
    for (int i = 0; i < 3; ++i) {
        const QString stem = QStringLiteral("JSOptionForm_%1").arg(results[i]);
        result_[i] =
            new controls::TepBMPRadioButton(stem + "_epBMPRadioButton", this, kResultGroup);
        result_[i]->move(20, 168 + 26 * i);
        resultCaption_[i] = AddLabel(stem + "_Label", QRect(46, 166 + 26 * i, 460, 22));
        connect(result_[i], &controls::TepBMPRadioButton::Click, this,
                [this, i] { options_.displayMode = i; });
        // Clicking the caption checks its radio button itself and records the same mode, so the
        // words act like the button.
        connect(resultCaption_[i], &controls::TepLabel::Click, result_[i], [this, i] {
            result_[i]->SetChecked(true);
            options_.displayMode = i;
        });
    }
    // Reads the box after its state has changed, so the caption handler must toggle the box before
    // calling this. The plug choices are enabled only while auto sense is 1.
    const auto autoClick = [this] {
        options_.autoSense = autoSense_->Checked() ? 1 : 0;
        plug_->setEnabled(options_.autoSense == 1);
        plugUnplug_->setEnabled(options_.autoSense == 1);
    };
    connect(autoSense_, &controls::TepBMPCheckBox::Click, this, autoClick);
    connect(autoSenseCaption_, &controls::TepLabel::Click, this, [this, autoClick] {
        autoSense_->SetChecked(!autoSense_->Checked());
        autoClick();
    });
    // autoType 1 means plugging only and 2 plugging and unplugging; ShowOptions treats any value
    // other than 1 as the second.
    connect(plug_, &controls::TepBMPRadioButton::Click, this, [this] { options_.autoType = 1; });
    connect(plugUnplug_, &controls::TepBMPRadioButton::Click, this,
            [this] { options_.autoType = 2; });
    connect(warning_, &controls::TepBMPCheckBox::Click, this,
            [this] { options_.showWarning = warning_->Checked() ? 1 : 0; });
    okButton_ = AddButton("JSOptionForm_OK_Button", QPoint(296, 262));
    cancel_ = AddButton("JSOptionForm_Cancel_Button", QPoint(404, 262));
    connect(okButton_, &controls::TRzBmpButton::Click, this, &TJSOptionForm::Ok);
    connect(cancel_, &controls::TRzBmpButton::Click, this, [this] {
        // options_ may still hold the user's edits after Cancel, so callers check OkFlag before
        // using Options().
        ok_ = 0;
        reject();
    });
}

// Runs on every show, so a language change between showings takes effect.
void TJSOptionForm::Texts() {
    const auto& t = language_;
    SetCaption(t.LookupText("JackSense", "Setup", "Setup..."));
    autoSenseCaption_->setText(
        t.LookupText("JackSense", "Changed", "Auto sense when connecting status is changed"));
    plugCaption_->setText(t.LookupText("JackSense", "Plug", "only when plugging in"));
    plugUnplugCaption_->setText(
        t.LookupText("JackSense", "PUnP", "when plugging in and unplugging"));
    warningCaption_->setText(
        t.LookupText("JackSense", "Warning", "Show me warning message before starting sense"));
    resultCaption_[0]->setText(
        t.LookupText("JackSense", "EzcAlways", "always show the result when sensing is completed"));
    resultCaption_[1]->setText(
        t.LookupText("JackSense", "EzcError",
                     "only show the result when the devices was not connected properly"));
    resultCaption_[2]->setText(t.LookupText("JackSense", "EzcNever", "never show the result"));
    okButton_->SetCaption(t.LookupText("JackSense", "OK", "OK"));
    cancel_->SetCaption(t.LookupText("JackSense", "Cancel", "Cancel"));
}

void TJSOptionForm::showEvent(QShowEvent* event) {
    Texts();
    // A failed query counts as 1, so it never forces auto sense off.
    std::uint16_t driverAuto = 1;
    if (!ops_.GetJackSenseOption(driverAuto))
        driverAuto = 1;
    // Precedence is stored values over the caller's mode over the board defaults: ReadSenseOptions
    // starts from defaults, whose displayMode was replaced by handedMode_ when one was set.
    SenseOptions defaults = DefaultSenseOptions(board_);
    if (handedMode_)
        defaults.displayMode = *handedMode_;
    options_ = ReadSenseOptions(defaults);
    // A driver that does not sense by itself cannot sense on plug events.
    if (driverAuto == 0 && options_.autoSense == 1) {
        // Written at once, so the stored setting agrees with the driver even if the user then
        // cancels.
        options_.autoSense = 0;
        WriteAutoSense(0);
    }
    ShowOptions();
    controls::SkinDialog::showEvent(event);
}

void TJSOptionForm::ShowOptions() {
    autoSense_->SetChecked(options_.autoSense == 1);
    plug_->setEnabled(options_.autoSense == 1);
    plugUnplug_->setEnabled(options_.autoSense == 1);
    if (options_.autoType == 1)
        plug_->SetChecked(true);
    else
        plugUnplug_->SetChecked(true);
    warning_->SetChecked(options_.showWarning == 1);
    // An out-of-range mode, such as 5, checks the WhenWrong button to keep the index within 0..2.
    // options_.displayMode keeps the 5 and Ok writes it back unless a result button is clicked.
    const int mode = options_.displayMode >= 0 && options_.displayMode <= 2
                         ? options_.displayMode
                         : static_cast<int>(GuideWhen::WhenWrong);
    result_[mode]->SetChecked(true);
}

void TJSOptionForm::Ok() {
    WriteSenseOptions(options_);
    // The driver item follows autoSense. On boards that read the universal audio jack state, an
    // AutoNextTime value that reads exactly four bytes and equals 1 forces it on. Any failed open
    // or read, or a size mismatch, leaves it as autoSense set it.
    bool driverAuto = options_.autoSense == 1;
    if (board_.readsUajState) {
        // The universal audio jack's next-time detection needs the driver's sensing as well.
        platform::RegistryKey key;
        std::int32_t next = 0;
        platform::DWORD type = 0, size = sizeof next;
        if (platform::RegistryKey::Open(platform::RootKey::LocalMachine, "Software\\Corvane\\UAJ",
                                        key) == platform::ERROR_SUCCESS &&
            key.QueryValue("AutoNextTime", &type, &next, &size) == platform::ERROR_SUCCESS &&
            size == sizeof next && next == 1)
            driverAuto = true;
    }
    ops_.SetJackSenseOption(driverAuto ? 1 : 0);
    // Set before accept, so OkFlag reads 1 once the dialog returns.
    ok_ = 1;
    accept();
}

} // namespace jacksense
