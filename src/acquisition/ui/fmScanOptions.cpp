/*
 * Builds a form of editors from a scanner's option descriptions and turns the edited values back
 * into name and text pairs. The constructor walks the options in order. It adds a bold heading row
 * for each group, and one editor row for each settable, single-valued option that is not a button.
 * Each editor comes with a closure that reads the control's current value as text. Changes
 * compares those texts with the values the options carried when the dialog was made.
 * TQtScanDialogs uses a plain item chooser to pick a device, and uses this dialog to set the
 * device's changed options after OK.
 */
#include "fmScanOptions.h"

#include "UMU_Scan.h"
#include "ui_fmScanOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

namespace {
QString Q(const std::string &s) { return QString::fromStdString(s); }

// Writes a spin box value with a point as the decimal separator, whatever the user's locale, and
// up to 12 significant digits.
std::string NumberText(double v) { return QLocale::c().toString(v, 'g', 12).toStdString(); }

// Makes the control for one option and sets `text` to a closure that reads the control's value as
// text. The closure holds the raw widget pointer, so it is only usable while the control lives.
// Returns null, leaving `text` unset, for any kind without a control.
QWidget *Editor(const TScanOption &o, std::function<std::string()> &text, QWidget *parent) {
  switch (o.Kind) {
  case TScanOptionKind::Bool: {
    auto *box = new QCheckBox(parent);
    // A switch shows as on only when its value is exactly "yes"; any other text shows it
    // unchecked.
    box->setChecked(o.Value == "yes");
    text = [box] { return std::string(box->isChecked() ? "yes" : "no"); };
    return box;
  }
  case TScanOptionKind::String:
  case TScanOptionKind::Int:
  case TScanOptionKind::Fixed:
    // A list of allowed values takes precedence over a range, whatever the option's kind.
    if (!o.Choices.empty()) {
      auto *list = new QComboBox(parent);
      for (const std::string &c : o.Choices) list->addItem(Q(c));
      // In a non-editable combo box a value not among the choices selects nothing new, so the
      // first choice stays shown and Changes will report it.
      list->setCurrentText(Q(o.Value));
      text = [list] { return list->currentText().toStdString(); };
      return list;
    }
    if (o.HasRange) {
      auto *number = new QDoubleSpinBox(parent);
      // Fixed values get two decimals, Int and String none.
      number->setDecimals(o.Kind == TScanOptionKind::Fixed ? 2 : 0);
      number->setRange(o.Min, o.Max);
      if (o.Quant > 0) number->setSingleStep(o.Quant);
      // The value is parsed with the C locale; text that does not parse gives 0, which the spin
      // box then clamps into its range.
      number->setValue(QLocale::c().toDouble(Q(o.Value)));
      if (!o.Unit.empty()) number->setSuffix(" " + Q(o.Unit));
      text = [number] { return NumberText(number->value()); };
      return number;
    }
    {
      auto *edit = new QLineEdit(Q(o.Value), parent);
      text = [edit] { return edit->text().toStdString(); };
      return edit;
    }
  // Group and Button kinds get no control here; the caller skips a null editor.
  default:
    return nullptr;
  }
}
} // namespace

TfrmScanOptions::TfrmScanOptions(const std::string &device, const std::vector<TScanOption> &options, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmScanOptions) {
  ui->setupUi(this);
  ui->lblDevice->setText("Settings of the scanner \"" + Q(device) + "\" for this scan:");
  auto *form = new QFormLayout(ui->pnlOptions);
  for (const TScanOption &o : options) {
    if (o.Kind == TScanOptionKind::Group) {
      auto *heading = new QLabel("<b>" + Q(o.Title).toHtmlEscaped() + "</b>", ui->pnlOptions);
      form->addRow(heading);
      continue;
    }
    // Tables of values (gamma curves) and buttons are left to the device.
    if (!o.Settable || o.Count != 1 || o.Kind == TScanOptionKind::Button) continue;
    // Editor fills field.Text; the field is kept only when a control was made, so FFields and the
    // form's editor rows stay in step.
    TField field{o, nullptr};
    QWidget *editor = Editor(o, field.Text, ui->pnlOptions);
    if (!editor) continue;
    // The option's name becomes the control's object name; the shown label is the title, or the
    // name when the title is empty.
    editor->setObjectName(Q(o.Name));
    editor->setToolTip(Q(o.Description));
    form->addRow(Q(o.Title.empty() ? o.Name : o.Title), editor);
    FFields.push_back(std::move(field));
  }
}

TfrmScanOptions::~TfrmScanOptions() = default;

// Compares each control's current text with the value the option had when the dialog opened. A
// number reformatted by NumberText, e.g. a device value "1.50" shown and read back as "1.5",
// counts as a change even if untouched.
std::vector<std::pair<std::string, std::string>> TfrmScanOptions::Changes() const {
  std::vector<std::pair<std::string, std::string>> changes;
  for (const TField &f : FFields) {
    const std::string now = f.Text();
    if (now != f.Option.Value) changes.emplace_back(f.Option.Name, now);
  }
  return changes;
}

// Lists each device as name, vendor, model and type, and preselects the one named `current`, or
// the first when none matches. Returns the chosen device's name, or nothing when the chooser is
// cancelled.
std::optional<std::string> TQtScanDialogs::ChooseSource(const std::vector<TScanDevice> &devices,
                                                        const std::string &current) {
  QStringList items;
  int selected = 0;
  for (size_t i = 0; i < devices.size(); ++i) {
    const TScanDevice &d = devices[i];
    items << Q(d.Name + "  (" + d.Vendor + " " + d.Model + ", " + d.Type + ")");
    if (d.Name == current) selected = static_cast<int>(i);
  }
  bool ok = false;
  const QString chosen =
      QInputDialog::getItem(FParent, "Select Source", "Scanner to use:", items, selected, false, &ok);
  if (!ok) return std::nullopt;
  // The chosen line is mapped back to its device by the position of the first line with that text.
  return devices.at(items.indexOf(chosen)).Name;
}

// Shows the options dialog modally. On OK each changed option is set on the scanner in the order
// the dialog lists them, and true is returned; on cancel nothing is set.
bool TQtScanDialogs::EditDeviceOptions(TScanner &scanner) {
  TfrmScanOptions dialog(scanner.Device(), scanner.Options(), FParent);
  if (dialog.exec() != QDialog::Accepted) return false;
  for (const auto &[name, value] : dialog.Changes()) scanner.SetOption(name, value);
  return true;
}
