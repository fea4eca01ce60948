#pragma once
// TCameraView: the camera's live picture, fitted to the view, with the
// outline of the sheet the finder sees drawn over it (green once it is held
// still, orange while it moves) and a line of text when there is no picture.
#include <QImage>
#include <QWidget>

#include <array>
#include <optional>

class TCameraView : public QWidget {
  Q_OBJECT
public:
  explicit TCameraView(QWidget *parent = nullptr);

  void SetPicture(const QImage &picture);
  // Corners in the picture's pixels (top left, top right, bottom right,
  // bottom left); nothing drawn without them.
  void SetSheet(const std::optional<std::array<double, 8>> &corners, bool steady);
  void SetNote(const QString &note);
  const QImage &Picture() const { return FPicture; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  QImage FPicture;
  std::optional<std::array<double, 8>> FCorners;
  bool FSteady = false;
  QString FNote;
};
