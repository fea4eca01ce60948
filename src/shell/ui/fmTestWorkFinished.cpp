/*
 * Sets up the Finished page when wired: the edition's heading, a 420 by 130 logo, and Back and
 * Done passed to the logic. The page has no state to show.
 */
#include "fmTestWorkFinished.h"

#include "BrandArt.h"
#include "uEdition.h"
#include "ui_fmTestWorkFinished.h"

TFinishedPage::TFinishedPage(QWidget *parent) : TTestWorkPage(parent), ui(std::make_unique<Ui::TFinishedPage>()) {
  ui->setupUi(this);
}

TFinishedPage::~TFinishedPage() = default;

void TFinishedPage::Wire() {
  const bool mainEdition = Logic().MainEdition();
  WireFrame(ui->btnAbout5, ui->btnExit5);
  ui->lblHeading5->setText(QString::fromStdString(EditionTexts(mainEdition).FinishedHeading));
  ui->imgFinished->setPixmap(BrandLogo(mainEdition, 420, 130));
  OnClick(ui->btnBack5, [this] { Logic().FinishedBack(); });
  OnClick(ui->btnDone, [this] { Logic().Done(); });
}
