#pragma once
// TfrmReview: the review window. One reading at a time — the sheet cut out
// around the question's row (or the ID block) with the sampled windows
// outlined, what was read, what the student likely meant and what the record
// holds now — worked by keyboard. Every key that sets a value rescores the
// student at once (through TReviewList and the corrections).
#include "uReviewCrop.h"
#include "uReviewList.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmReview;
}
class TestSession;

class TfrmReview : public QDialog {
  Q_OBJECT
public:
  // The list is the window's to walk; the session is changed in place.
  TfrmReview(TestSession &session, std::unique_ptr<TReviewList> list, QWidget *parent = nullptr);
  ~TfrmReview() override;

  // A key as the teacher presses it (also what tests press).
  void Key(int key, const QString &text);
  // Called after every change of a value, for the wizard to redraw its grid.
  std::function<void()> Changed;
  const TReviewList &List() const { return *FList; }

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  void Show();
  void ShowCrop();
  void SetValue(const std::string &value);
  void Act(const std::function<void()> &action);
  std::unique_ptr<Ui::TfrmReview> FUi;
  TestSession &FSession;
  std::unique_ptr<TReviewList> FList;
  int FCropIndex = -1; // the item whose cut-out is shown
};

// The image of a cut-out at `scale` times its size, its windows outlined and
// each labelled with its answer and dark percentage.
QImage ReviewImage(const TReviewCrop &crop, double scale);

// "&Review" of the Scan Tests page: the window over every doubt not yet
// reviewed (nothing when there is none). `changed` runs after every change.
void ShowReviewWindow(QWidget *parent, TestSession &session, const std::function<void()> &changed = {});
// A double click on the student grid: the window for one cell — the record at
// `position` of kbmData and question q (0: its ID).
void ShowReviewOfCell(QWidget *parent, TestSession &session, int position, int question,
                      const std::function<void()> &changed = {});
