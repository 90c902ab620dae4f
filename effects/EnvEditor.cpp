/*
 * A dialog that edits twelve reverb properties along one of three routes: the driver's EAX
 * listener items, the driver's reverb record, or the global reverb of a sound buffer, which is
 * mirrored into the engine's registry key. FormActivate must run before each showing. It reads the
 * starting values through InitEnvEditor, fills the preset list and translates the texts. Slider
 * moves, row clicks, typed values and chosen presets all lead into SendValue or SendRecord, and
 * ListViewData then redraws the list from names_ and values_. On the listener route each change is
 * one item write followed by a read-back. On the record routes the whole 52-byte record is sent
 * again for every change.
 */
#include "effects/EnvEditor.h"

#include "effects/EnvironmentTables.h"
#include "pagekit/text/LanguageFonts.h"
#include "pagekit/text/LanguageState.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>

#include <cmath>
#include <cstring>

namespace effects {
namespace {

using platform::RegistryKey;
using platform::RootKey;

// Shown when the sound buffer rejects the record; the mirror is then not written.
constexpr std::string_view kEditorSetFailed = "Could not Set Global Reverb in Set Global Reverb";
// The listener route lists environment names 1–26 and the record routes list names 1–23. Combo
// index i shows name i + 1.
constexpr int kListenerEnvironments = 26, kRecordEnvironments = 23;

// Builds the QString from the view's explicit length, so the view does not need a terminating NUL.
QString Text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The engine's mirror of the sound-buffer route: the record and whether it is on.
bool ReadMirror(driver::ReverbSettings& record, bool& enabled) {
    // A missing or non-DWORD enabled value counts as off. The record counts only when it is binary
    // and exactly 48 bytes. On that failure `record` is left untouched, though `enabled` has
    // already been written.
    RegistryKey key;
    if (RegistryKey::Open(RootKey::LocalMachine, kEngineKey, key) != platform::ERROR_SUCCESS)
        return false;
    platform::DWORD on = 0, type = 0, size = sizeof on;
    if (key.QueryValue(kEngineEnabledValue, &type, &on, &size) != platform::ERROR_SUCCESS ||
        type != platform::REG_DWORD)
        on = 0;
    enabled = on != 0;
    driver::ReverbSettings r{};
    size = sizeof r;
    if (key.QueryValue(kEngineSettingsValue, &type, &r, &size) != platform::ERROR_SUCCESS ||
        type != platform::REG_BINARY || size != sizeof r)
        return false;
    record = r;
    return true;
}

// Writes the record, then marks the route enabled, so the next ReadMirror finds both values. If
// the key cannot be created, nothing is written.
void WriteMirror(const driver::ReverbSettings& record) {
    RegistryKey key;
    if (RegistryKey::Create(RootKey::LocalMachine, kEngineKey, key) != platform::ERROR_SUCCESS)
        return;
    key.SetValue(kEngineSettingsValue, platform::REG_BINARY, &record, sizeof record);
    key.SetDword(kEngineEnabledValue, 1);
}

// The listener items that are read and written as int32; every other listener item goes as a
// float.
bool IntegerProperty(std::uint32_t property) {
    return property == 2 || property == 3 || property == 7 || property == 9;
}

} // namespace

// The geometry is fixed. The name column is read-only and the value column is editable, and every
// signal reaches its handler through a lambda.
TEditEnv::TEditEnv(EnvironmentServices services, EnvironmentRoute route,
                   pagekit::text::LanguageState& language, QWidget* parent)
    : QDialog(parent), services_(std::move(services)), route_(route), language_(language) {
    setObjectName("TEditEnv");
    setWindowTitle("Properties Editor");
    setFixedSize(420, 470);
    Label_Load = new QLabel("Load :", this);
    Label_Load->setObjectName("Label_Load");
    Label_Load->setGeometry(16, 16, 90, 26);
    ComboBox = new QComboBox(this);
    ComboBox->setObjectName("ComboBox");
    ComboBox->setGeometry(110, 16, 294, 26);
    ComboBox->setMaxVisibleItems(14);
    connect(ComboBox, &QComboBox::activated, this, [this] { ComboBoxChange(); });

    ListView = new QTableWidget(12, 2, this);
    ListView->setObjectName("ListView");
    ListView->setGeometry(16, 54, 388, 304);
    ListView->verticalHeader()->hide();
    ListView->horizontalHeader()->setStretchLastSection(true);
    ListView->setColumnWidth(0, 200);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // The arrow keys walk the properties; Tab leaves the list for the slider and the buttons.
    ListView->setTabKeyNavigation(false);
    for (int r = 0; r < 12; ++r) {
        ListView->setRowHeight(r, 23);
        auto* name = new QTableWidgetItem;
        name->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        ListView->setItem(r, 0, name);
        auto* value = new QTableWidgetItem;
        value->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
        ListView->setItem(r, 1, value);
    }
    connect(ListView, &QTableWidget::cellClicked, this, [this] { ListViewClick(); });
    connect(ListView, &QTableWidget::currentCellChanged, this,
            [this] { UpdatePropSliderStatus(); });
    // ListViewData blocks the list's signals while it sets texts, so only user edits in the value
    // column arrive here.
    connect(ListView, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 1)
            ListViewEdited(item->row());
    });

    TrackBar = new QSlider(Qt::Horizontal, this);
    TrackBar->setObjectName("TrackBar");
    TrackBar->setGeometry(16, 370, 388, 30);
    TrackBar->setRange(0, kTrackBarMax);
    TrackBar->setTickInterval(kTrackBarTick);
    TrackBar->setTickPosition(QSlider::TicksBelow);
    TrackBar->setPageStep(kTrackBarTick);
    connect(TrackBar, &QSlider::valueChanged, this, [this] { TrackBarChange(); });

    Btn_Save = new QPushButton("Save", this);
    Btn_Save->setObjectName("Btn_Save");
    Btn_Save->setGeometry(110, 420, 140, 30);
    Btn_Cancel = new QPushButton("Cancel", this);
    Btn_Cancel->setObjectName("Btn_Cancel");
    Btn_Cancel->setGeometry(264, 420, 140, 30);
    connect(Btn_Save, &QPushButton::clicked, this, [this] { Btn_SaveClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Btn_CancelClick(); });
}

TEditEnv::~TEditEnv() = default;

// Both tables have 12 rows, matching the fixed row count used throughout.
const std::array<EditorRow, 12>& TEditEnv::Rows() const {
    return route_ == EnvironmentRoute::DriverListener ? kListenerRows : kRecordRows;
}

void TEditEnv::FormActivate() {
    // Closing by the close box is not a Save, whatever the last time was.
    result_ = 0;
    // A second activation empties the preset list first, with signals blocked, so the entries are
    // not added twice and no preset is applied.
    if (filled_) {
        const QSignalBlocker quiet(ComboBox);
        ComboBox->clear();
    }
    InitEnvEditor();
    // names_ must be filled before ShowAllPropertiesValue, which copies it into the list.
    for (std::size_t i = 0; i < names_.size(); ++i)
        names_[i] = language_.LookupText("EAX Editor", Rows()[i].key, Rows()[i].caption);
    ShowAllPropertiesValue();
    ListView->setHorizontalHeaderLabels({language_.LookupText("EAX Editor", "Property", "Property"),
                                         language_.LookupText("EAX Editor", "Value", "Value")});
    {
        const QSignalBlocker quiet(TrackBar);
        TrackBar->setRange(0, kTrackBarMax);
        TrackBar->setTickInterval(kTrackBarTick);
    }
    setWindowTitle(language_.LookupText("EAX Editor", "Title", "Properties Editor"));
    Label_Load->setText(language_.LookupText("EAX Editor", "Load", "Load :"));
    Btn_Save->setText(language_.LookupText("EAX Editor", "Save", "Save"));
    Btn_Cancel->setText(language_.LookupText("EAX Editor", "Cancel", "Cancel"));
    if (language_.JapaneseFonts())
        for (QWidget* w :
             std::initializer_list<QWidget*>{this, Label_Load, Btn_Save, Btn_Cancel, ComboBox})
            pagekit::text::UseDefaultCharSet(w);
}

void TEditEnv::SetControlsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{ListView, TrackBar, Btn_Save, ComboBox})
        w->setEnabled(enabled);
}

void TEditEnv::InitEnvEditor() {
    driver::Operations& d = services_.driver;
    SetControlsEnabled(true);
    const QSignalBlocker quiet(ComboBox);
    if (route_ == EnvironmentRoute::DriverListener) {
        d.GetEaxListener(starting_);
        d.GetEaxListener(working_);
        // The preset the working block started from, then the working values back in place.
        d.ApplyEaxEnvironment(working_.environment, preset_);
        d.GetEaxListener(preset_);
        d.SetEaxListener(working_);
        for (int i = 1; i <= kListenerEnvironments; ++i)
            ComboBox->addItem(language_.LookupText("Env",
                                                   kEnvironmentNames[static_cast<std::size_t>(i)],
                                                   kEnvironmentNames[static_cast<std::size_t>(i)]));
        // An environment number of 26 or more leaves the preset list with nothing selected.
        ComboBox->setCurrentIndex(working_.environment < kListenerEnvironments
                                      ? static_cast<int>(working_.environment)
                                      : -1);
    } else {
        bool enabled = false;
        bool read = false;
        if (route_ == EnvironmentRoute::DriverReverb) {
            std::uint32_t on = 0;
            // The settings are read only if the on/off read succeeds, because && stops at the
            // first failure.
            read = d.GetReverbOn(on) && d.GetReverbSettings(record_.record);
            enabled = on != 0;
        } else {
            read = ReadMirror(record_.record, enabled);
            // The sound object is made once per showing, and only when the mirror says the route
            // is on. If Open fails, sound_ stays null and every later SendRecord fails.
            if (read && enabled && !sound_) {
                sound_ = std::make_unique<CDSnd>();
                if (!sound_->Open(services_.soundDevice, services_.alternateGeneralSet))
                    sound_.reset();
            }
        }
        record_.trailing = 0;
        // The route is off or unreadable: every control except Cancel is greyed and the preset
        // list stays empty. filled_ is still set, so the next activation clears the list.
        if (!read || !enabled) {
            SetControlsEnabled(false);
            filled_ = true;
            return;
        }
        startingRecord_ = spareRecord_ = record_;
        for (int i = 1; i <= kRecordEnvironments; ++i)
            ComboBox->addItem(language_.LookupText("Env",
                                                   kEnvironmentNames[static_cast<std::size_t>(i)],
                                                   kEnvironmentNames[static_cast<std::size_t>(i)]));
        ComboBox->setCurrentIndex(-1);
        // Row 0 is skipped. A match at row r selects combo index r − 1, which ComboBoxChange maps
        // back to preset r.
        for (int row = 0; row < kReverbPresetCount; ++row)
            if (row > 0 && ReverbRecordsMatch(record_.record,
                                              kEnvironmentPresets[static_cast<std::size_t>(row)]))
                ComboBox->setCurrentIndex(row - 1); // the last match wins
    }
    // Save stays off until an edit enables it.
    Btn_Save->setEnabled(false);
    filled_ = true;
}

// On the listener route this reads the cached working_ block, not the driver.
double TEditEnv::ValueOf(int row) const {
    const EditorRow& r = Rows()[static_cast<std::size_t>(row)];
    return route_ == EnvironmentRoute::DriverListener ? ListenerValue(working_, r.property)
                                                      : RecordValue(record_.record, r.property);
}

void TEditEnv::RefreshText(int row) {
    values_[static_cast<std::size_t>(row)] =
        FormatValue(Rows()[static_cast<std::size_t>(row)], ValueOf(row));
}

void TEditEnv::ShowAllPropertiesValue() {
    if (route_ == EnvironmentRoute::DriverListener)
        services_.driver.GetEaxListener(working_);
    for (int i = 0; i < 12; ++i)
        RefreshText(i);
    ListViewData();
}

void TEditEnv::ListViewData() {
    const QSignalBlocker quiet(ListView);
    for (int i = 0; i < 12; ++i) {
        ListView->item(i, 0)->setText(names_[static_cast<std::size_t>(i)]);
        ListView->item(i, 1)->setText(values_[static_cast<std::size_t>(i)]);
    }
}

// Returns −1 when there is no current row or the current row's name cell is not selected.
int TEditEnv::SelectedRow() const {
    const int row = ListView->currentRow();
    return row >= 0 && row < 12 && ListView->item(row, 0)->isSelected() ? row : -1;
}

// The listener route reads the live item from the driver; a failed read puts the slider at 0. The
// slider is not signal-blocked here, so a changed position goes through TrackBarChange and sends
// the value at that position.
void TEditEnv::UpdatePropSliderStatus() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    const EditorRow& r = Rows()[static_cast<std::size_t>(row)];
    double value = 0;
    if (route_ == EnvironmentRoute::DriverListener) {
        const driver::ItemId id{driver::PropertySet::EaxListener, r.property};
        bool read = false;
        if (IntegerProperty(r.property)) {
            std::int32_t v = 0;
            read = services_.driver.Read(id, v) == 1;
            value = v;
        } else {
            float v = 0;
            read = services_.driver.Read(id, v) == 1;
            value = v;
        }
        if (!read) {
            TrackBar->setValue(0);
            return;
        }
    } else {
        value = RecordValue(record_.record, r.property);
    }
    TrackBar->setValue(TrackPosition(r, value));
}

// lastPosition_ is kept for ListViewClick. On the record routes any movement enables Save; on the
// listener route only a real change enables it.
void TEditEnv::TrackBarChange() {
    lastPosition_ = TrackBar->value();
    UpdatePropSliderPosition(lastPosition_);
    Btn_Save->setEnabled(route_ != EnvironmentRoute::DriverListener || PropertiesChanged());
}

// Only the DirectSound route reports a failure with a message and updates the registry mirror; the
// driver route returns the driver's result alone.
bool TEditEnv::SendRecord() {
    if (route_ == EnvironmentRoute::DriverReverb)
        return services_.driver.SetReverbSettings(record_.record) == 1;
    if (!sound_)
        return false;
    record_.trailing = 0;
    if (sound_->SetGlobalReverb(record_) != platform::DS_OK) {
        platform::MessageBox(kEditorSetFailed, services_.caption ? services_.caption() : "",
                             platform::MessageBoxKind::Plain);
        return false;
    }
    WriteMirror(record_.record);
    return true;
}

// The listener route writes one item and then reads back the whole block, so the text shows what
// the driver kept. The record routes change the record and its text before sending, so the text
// stays changed even when the send fails.
bool TEditEnv::SendValue(int row, double value) {
    const EditorRow& r = Rows()[static_cast<std::size_t>(row)];
    if (route_ == EnvironmentRoute::DriverListener) {
        const driver::ItemId id{driver::PropertySet::EaxListener, r.property};
        const int sent = IntegerProperty(r.property)
                             ? services_.driver.Write(id, static_cast<std::int32_t>(value))
                             : services_.driver.Write(id, static_cast<float>(value));
        if (!sent)
            return false;
        services_.driver.GetEaxListener(working_);
        RefreshText(row);
        return true;
    }
    SetRecordValue(record_.record, r.property, value);
    RefreshText(row);
    return SendRecord();
}

// With no row selected, nothing is sent.
void TEditEnv::UpdatePropSliderPosition(int position) {
    const int row = SelectedRow();
    if (row < 0)
        return;
    SendValue(row, ValueAt(Rows()[static_cast<std::size_t>(row)], position));
    ListViewData();
}

// First moves the slider to the clicked row's value, then sends the value at lastPosition_ to that
// row.
void TEditEnv::ListViewClick() {
    UpdatePropSliderStatus();
    UpdatePropSliderPosition(lastPosition_);
}

// The row's unit suffix is stripped first. Integer rows accept whole numbers only. Other rows try
// the current locale first, then the C form, so both a comma and a point work where the locale
// uses a comma. Out-of-range or unreadable input restores the old text and shows a message.
void TEditEnv::ListViewEdited(int row) {
    if (row < 0 || row >= 12)
        return;
    const EditorRow& r = Rows()[static_cast<std::size_t>(row)];
    QString text = ListView->item(row, 1)->text().trimmed();
    const QString unit = Text(r.suffix).trimmed();
    if (!unit.isEmpty() && text.endsWith(unit))
        text.chop(unit.size());
    text = text.trimmed();
    bool parsed = false;
    double value = 0;
    if (r.kind == ValueKind::Integer) {
        value = static_cast<double>(text.toLongLong(&parsed));
    } else {
        value = QLocale().toDouble(text, &parsed);
        if (!parsed)
            value = text.toDouble(&parsed);
    }
    if (!parsed || !std::isfinite(value)) {
        ListViewData(); // the previous text again
        platform::MessageBox("Please enter a valid number",
                             services_.caption ? services_.caption() : "",
                             platform::MessageBoxKind::Plain);
        return;
    }
    // The range check includes both ends: a value equal to r.minimum or r.maximum is accepted.
    if (value < r.minimum || value > r.maximum) {
        ListViewData();
        platform::MessageBox(
            "Please enter a number from " + QString::number(r.minimum).toStdString() + " to " +
                QString::number(r.maximum).toStdString(),
            services_.caption ? services_.caption() : "", platform::MessageBoxKind::Plain);
        return;
    }
    // The value goes where the track bar's would, and the track bar follows it.
    if (SendValue(row, value)) {
        if (row == SelectedRow()) {
            // Blocking the signal keeps the slider move from sending a rounded slider value back
            // over the typed one.
            const QSignalBlocker quiet(TrackBar);
            TrackBar->setValue(TrackPosition(r, ValueOf(row)));
            lastPosition_ = TrackBar->value();
        }
        Btn_Save->setEnabled(route_ != EnvironmentRoute::DriverListener || PropertiesChanged());
    }
    ListViewData();
}

void TEditEnv::ComboBoxChange() {
    const int i = ComboBox->currentIndex();
    if (i < 0)
        return;
    driver::Operations& d = services_.driver;
    // Applying the preset and then reading it into preset_, working_ and starting_ makes all three
    // equal, so PropertiesChanged stays false until the next edit.
    if (route_ == EnvironmentRoute::DriverListener) {
        d.ApplyEaxEnvironment(static_cast<std::uint32_t>(i), preset_);
        d.GetEaxListener(preset_);
        d.GetEaxListener(working_);
        d.GetEaxListener(starting_);
    } else {
        // record_ takes the preset even when the send below is skipped or fails. Only the
        // DirectSound route then stops before the redraw.
        record_.record = kEnvironmentPresets[static_cast<std::size_t>(i + 1)];
        record_.trailing = 0;
        if (route_ == EnvironmentRoute::DirectSound && !sound_)
            return;
        if (!SendRecord() && route_ == EnvironmentRoute::DirectSound)
            return;
    }
    ShowAllPropertiesValue();
    UpdatePropSliderStatus();
    Btn_Save->setEnabled(false);
    ListView->viewport()->update();
}

// True only when the working block differs byte for byte from both the starting block and the last
// preset.
bool TEditEnv::PropertiesChanged() const {
    return std::memcmp(&working_, &starting_, sizeof working_) != 0 &&
           std::memcmp(&working_, &preset_, sizeof working_) != 0;
}

// The values have already been sent by each edit; Save only records the result and closes.
void TEditEnv::Btn_SaveClick() {
    result_ = 1;
    accept();
}

void TEditEnv::Btn_CancelClick() {
    result_ = 0;
    reject();
}

// Every close passes through here. The sound device is let go between showings, and InitEnvEditor
// opens it again when needed.
void TEditEnv::done(int result) {
    sound_.reset();
    QDialog::done(result);
}

} // namespace effects
