/*
 * Shows a TrafficLog's lines and running counts in a separate window. The log's changed signal
 * only starts a 100 ms timer; when it fires, flush() refreshes the list and the counts together.
 * Showing the window flushes at once, since changes that arrive while it is hidden start no timer.
 * Pausing and clearing act on the log itself, and saving writes the log's lines to a chosen file.
 */
#include "TrafficMonitorWindow.h"

#include "TrafficTexts.h"

#include "DialogFileChooser.h"
#include "Messages.h"
#include "TrafficLog.h"
#include "WholeFileWrite.h"
#include "WidgetNames.h"
#include "WindowPlacement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The log, the messages and a given chooser are held by reference, so they must outlive the
// window; a null chooser falls back to the shared dialog one.
TrafficMonitorWindow::TrafficMonitorWindow(TrafficLog& log, Messages& messages,
                                           FileChooser* chooser, QWidget* parent)
    : QWidget(parent, Qt::Window),
      log_(log),
      messages_(messages),
      chooser_(chooser ? *chooser : DialogFileChooser::shared()),
      lblCounts_(Named(new QLabel, QStringLiteral("lblTrafficCounts"))),
      list_(Named(new TrafficLinesView(log.lines()), QStringLiteral("txtTraffic"))),
      cmdPause_(Named(new QPushButton(tr("暂停")), QStringLiteral("cmdTrafficPause"))) {
    setObjectName(QStringLiteral("frmTraffic"));
    setWindowTitle(tr("通讯监视"));
    resize(640, 480);

    QFont mono(QStringLiteral("monospace"));
    mono.setStyleHint(QFont::TypeWriter);
    list_->setFont(mono);

    auto* clear = Named(new QPushButton(tr("清空")), QStringLiteral("cmdTrafficClear"));
    auto* save = Named(new QPushButton(tr("保存")), QStringLiteral("cmdTrafficSave"));
    // The counts wrap rather than widen the window past a small screen's edge.
    lblCounts_->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblCounts_, 1);
    buttons->addWidget(cmdPause_);
    buttons->addWidget(clear);
    buttons->addWidget(save);
    // Once laid out in this column, the widgets made above without a parent belong to the window,
    // which deletes them.
    auto* column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(list_, 1);

    connect(cmdPause_, &QPushButton::clicked, this, [this] {
        log_.setPaused(!log_.paused());
        cmdPause_->setText(log_.paused() ? tr("继续") : tr("暂停"));
    });
    connect(clear, &QPushButton::clicked, this, [this] { log_.clear(); });
    connect(save, &QPushButton::clicked, this, &TrafficMonitorWindow::saveClicked);
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(100);
    connect(&flushTimer_, &QTimer::timeout, this, &TrafficMonitorWindow::flush);
    // The list draws from the log's own ring: a frame costs the transaction a look at this
    // timer, and a hidden window nothing more. The rows are written out when they are drawn.
    connect(&log_, &TrafficLog::changed, this, [this] {
        // A running timer is not restarted, so steady traffic cannot put the flush off: changes at
        // 0, 40 and 90 ms are drawn together at about 100 ms.
        if (!flushTimer_.isActive() && isVisible()) flushTimer_.start();
    });
    connect(&log_, &TrafficLog::cleared, this, [this] { list_->linesCleared(); });
    showCounts();
}

void TrafficMonitorWindow::showEvent(QShowEvent* event) {
    flush();
    QWidget::showEvent(event);
}

void TrafficMonitorWindow::flush() {
    flushTimer_.stop();
    list_->refresh();
    showCounts();
}

namespace {

// A count with its name, held on one line (word joiners between its characters, a blank that
// does not break): the label wraps between counts, never inside one.
QString Count(const QString& name, qint64 value) {
    // For "CRC 错误" and 12, both the blank inside the name and the one before the number become
    // non-breaking.
    QString kept;
    for (const QChar c : name + QLatin1Char(' ') + QString::number(value)) {
        if (!kept.isEmpty()) kept += QChar(0x2060);
        kept += c == QLatin1Char(' ') ? QChar(0x00A0) : c;
    }
    return kept;
}

}  // namespace

void TrafficMonitorWindow::showCounts() {
    const TrafficCounts& counts = log_.counts();
    const QStringList shown{
        Count(tr("请求"), counts.requests),   Count(tr("正确应答"), counts.good),
        Count(tr("超时"), counts.timeouts),   Count(tr("CRC 错误"), counts.crcErrors),
        Count(tr("异常"), counts.exceptions), Count(tr("应答与请求不符"), counts.mismatches),
        Count(tr("迟到"), counts.late)};
    lblCounts_->setText(shown.join(tr("　", "between two counts")));
}

void TrafficMonitorWindow::saveClicked() {
    const std::optional<QString> chosen = chooser_.askSaveName(
        this, {tr("保存通讯记录"), QString(), QString(), QStringLiteral("txt (*.txt)"), QString()});
    // A cancelled choice and an empty name both end here without a message.
    if (!chosen || chosen->isEmpty()) return;
    const QString path = *chosen;
    QString why;
    // The lines are read after the choice is made, straight from the log, so ones not yet drawn
    // are saved too.
    if (!WholeFileWrite::Replace(path, TrafficLinesFile(log_.lines()), &why)) {
        // The two-argument arg() fills both places in one pass, so a path containing "%2" stays as
        // it is.
        messages_.show({tr("通讯记录未能保存到 %1：%2").arg(path, why), tr("System Information"),
                        Message::Icon::Critical});
    }
}

void TrafficMonitorWindow::showBeside(const QWidget* window) {
    ShowBeside(*this, window);
}
