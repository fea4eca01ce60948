#pragma once
// TfrmAbout: the about box — program file name, version, notice, logo.
#include <QDialog>
#include <memory>

namespace Ui {
class TfrmAbout;
}

class TfrmAbout : public QDialog {
  Q_OBJECT
public:
  explicit TfrmAbout(QWidget *parent = nullptr);
  ~TfrmAbout() override;
  QString ProgramNameText() const;
  QString VersionText() const;

protected:
  void done(int result) override;

private:
  std::unique_ptr<Ui::TfrmAbout> ui;
};
