/*
 * Attach stores the host and only then calls Wire, so Wire may use Logic() and Host(). A page must
 * not touch either before Attach. OnClick keeps its own copy of the handler and runs it through
 * the host on each click.
 */
#include "fmTestWorkPage.h"

#include "BrandArt.h"

#include <QAbstractButton>
#include <QToolButton>

void TTestWorkPage::Attach(IWizardHost &host) {
  FHost = &host;
  Wire();
}

void TTestWorkPage::OnClick(QAbstractButton *button, std::function<void()> handler) {
  connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] { FHost->Run(handler); });
}

void TTestWorkPage::WireFrame(QToolButton *about, QAbstractButton *exit) {
  about->setIcon(QIcon(AboutGlyph(Logic().MainEdition())));
  connect(about, &QToolButton::clicked, this, [this] { FHost->About(); });
  OnClick(exit, [this] { Logic().Exit(); });
}
