/*
 * Builds the score distribution chart and renders it to PNG. MakeScoreChart turns each row of the
 * analysis's graph table into a thin red area bar plus an invisible scatter point that carries the
 * score label, then fits a score axis and a whole-number count axis. ScoreChartPng makes sure a
 * widget application exists, places the chart in an off-screen scene and paints it at twice its
 * screen size.
 */
#include "uScoreChart.h"

#include "ReportFonts.h"
#include "ReportGuiApp.h"
#include "TextNumbers.h"

#include <QApplication>
#include <QAreaSeries>
#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kScreenDpi = 96;
// Bars take 5 % of the room each score has on the axis.
constexpr double kBarWidthShare = 0.05;

// A double or a 64-bit integer converts, and any other value counts as 0.
double Number(const TMemTable &t, int row, const char *field) {
  const TFieldValue &v = t.ValueAt(row, t.FieldIndex(field));
  if (const auto *d = std::get_if<double>(&v)) return *d;
  if (const auto *i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  return 0;
}
} // namespace

void EnsureWidgetApplication() {
  // An application that already exists is kept, whatever its kind.
  if (QCoreApplication::instance()) return;
  PrepareHeadlessEnvironment();
  // argc, argv and the application are static, so they stay valid for as long as QApplication uses
  // them, up to program exit.
  static int argc = 1;
  static char name[] = "tallymere";
  static char *argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

QChart *MakeScoreChart(const TAnalysis &a) {
  auto *chart = new QChart;
  chart->setTitle("Student Score Distribution");
  QFont titleFont = ReportQFont({"Arial", 12, true});
  chart->setTitleFont(titleFont);
  chart->setTitleBrush(QBrush(Qt::blue));
  chart->legend()->hide();
  chart->setBackgroundBrush(Qt::white);
  chart->setBackgroundPen(Qt::NoPen);
  chart->setBackgroundRoundness(0);
  chart->setDropShadowEnabled(false);
  const double total = a.TotalPossible();
  const int bars = a.kbmGraph.RecordCount();
  // With a total of 50 and 10 rows, each score gets 5 points of room, so half is 5 × 0.05 / 2 =
  // 0.125 and a bar spans score ± 0.125. A zero total or no rows counts as 1.
  const double room = (total > 0 ? total : 1) / std::max(1, bars);
  const double half = room * kBarWidthShare / 2;
  auto *labels = new QScatterSeries;
  labels->setMarkerSize(0.1);
  labels->setPen(Qt::NoPen);
  labels->setBrush(Qt::transparent);
  labels->setPointLabelsFormat("@xPoint");
  labels->setPointLabelsVisible(true);
  labels->setPointLabelsClipping(false);
  // Starts at 1 so that an empty chart, or one with only zero counts, still has a vertical range.
  int highest = 1;
  for (int i = 0; i < bars; ++i) {
    const double score = Number(a.kbmGraph, i, "gScore"), qty = Number(a.kbmGraph, i, "gQty");
    highest = std::max(highest, static_cast<int>(qty));
    auto *top = new QLineSeries, *bottom = new QLineSeries;
    *top << QPointF(score - half, qty) << QPointF(score + half, qty);
    *bottom << QPointF(score - half, 0) << QPointF(score + half, 0);
    auto *bar = new QAreaSeries(top, bottom);
    bar->setBrush(Qt::red);
    bar->setPen(QPen(Qt::red, 1));
    chart->addSeries(bar);
    labels->append(score, qty);
  }
  chart->addSeries(labels);
  auto *x = new QValueAxis, *y = new QValueAxis;
  x->setRange(0, total > 0 ? total : 1);
  x->setTitleText("Points Earned");
  x->setLabelFormat("%g");
  // Whole students on the vertical axis, about five steps whatever the class size.
  const int step = std::max(1, (highest + 4) / 5);
  y->setRange(0, (highest / step + 1) * step);
  y->setTickType(QValueAxis::TicksDynamic);
  y->setTickAnchor(0);
  y->setTickInterval(step);
  y->setLabelFormat("%d");
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (auto *series : chart->series()) {
    series->attachAxis(x);
    series->attachAxis(y);
  }
  return chart;
}

std::vector<uint8_t> ScoreChartPng(const TAnalysis &a, double widthInches, double heightInches) {
  EnsureWidgetApplication();
  // At 96 dots per inch, 4 by 3 inches gives 384 by 288.
  const QSize size(static_cast<int>(widthInches * kScreenDpi), static_cast<int>(heightInches * kScreenDpi));
  QGraphicsScene scene;
  QChart *chart = MakeScoreChart(a);
  scene.addItem(chart);
  chart->setGeometry(QRectF(QPointF(0, 0), size));
  // The 1× scene is drawn into a 2× image, which scales the chart up without changing its layout.
  QImage image(size * 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, QRectF(QPointF(0, 0), size * 2), QRectF(QPointF(0, 0), size));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
