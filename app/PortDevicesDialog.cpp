/*
 * Lists the serial devices the lister reports and stores the one picked as the device of a single
 * COM port. Each refresh rebuilds offered_ and the table together, so a row number is also the
 * index into offered_, and assignClicked depends on that. Assigning checks that the device is
 * still there, then saves it, and closes the dialog as accepted only when the save succeeded.
 */
#include "PortDevicesDialog.h"

#include "Messages.h"
#include "PortTableFile.h"
#include "WidgetNames.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

/// A device named by a path must be there; a bare name (COM3) is the lister's word.
bool IsPresent(const SerialDevice& device) {
    // exists() follows links, so a by-id link whose device was unplugged counts as gone.
    const QFileInfo info(device.device);
    return !info.isAbsolute() || info.exists();
}

}  // namespace

PortDevicesDialog::PortDevicesDialog(int portNumber, QString programFolder, Lister lister,
                                     Messages& messages, QWidget* parent)
    : QDialog(parent),
      portNumber_(portNumber),
      programFolder_(std::move(programFolder)),
      lister_(std::move(lister)),
      messages_(messages),
      table_(Named(new QTableWidget(0, 5), QStringLiteral("tblPortDevices"))),
      lblNoDevices_(
          Named(new QLabel(QStringLiteral("没有找到串口设备。")), QStringLiteral("lblNoDevices"))),
      cmdAssignPort_(Named(new QPushButton(QStringLiteral("指定给 COM%1").arg(portNumber)),
                           QStringLiteral("cmdAssignPort"))) {
    setObjectName(QStringLiteral("frmPortDevices"));
    setWindowTitle(QStringLiteral("串口设备"));
    // The order of these five headers must match the cells array in refresh.
    table_->setHorizontalHeaderLabels({QStringLiteral("设备"), QStringLiteral("描述"),
                                       QStringLiteral("制造商"), QStringLiteral("序列号"),
                                       QStringLiteral("固定名称（by-id）")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* refreshButton =
        Named(new QPushButton(QStringLiteral("刷新")), QStringLiteral("cmdRefreshPorts"));
    auto* cancel = Named(new QPushButton(QStringLiteral("取消")), QStringLiteral("cmdCancelPorts"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refreshButton);
    buttons->addStretch();
    buttons->addWidget(cmdAssignPort_);
    buttons->addWidget(cancel);
    // The layout belongs to the dialog and hands it the widgets added, which were made without a
    // parent and are deleted with it.
    auto* column = new QVBoxLayout(this);
    column->addWidget(lblNoDevices_);
    column->addWidget(table_, 1);
    column->addLayout(buttons);
    resize(720, 300);

    connect(refreshButton, &QPushButton::clicked, this, &PortDevicesDialog::refresh);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAssignPort_, &QPushButton::clicked, this, &PortDevicesDialog::assignClicked);
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this] { cmdAssignPort_->setEnabled(!table_->selectedItems().isEmpty()); });
    // Comes last because it uses the table, the label and the button, and sets their first state.
    refresh();
}

void PortDevicesDialog::refresh() {
    offered_.clear();
    // Without a lister the list is empty, and the dialog shows the label that no device was found.
    for (const SerialDevice& device : lister_ ? lister_() : std::vector<SerialDevice>{}) {
        if (IsPresent(device)) offered_.push_back(device);
    }
    table_->setRowCount(int(offered_.size()));
    for (int row = 0; row < int(offered_.size()); ++row) {
        const SerialDevice& device = offered_[row];
        const QString cells[] = {device.device, device.description, device.manufacturer,
                                 device.serialNumber, device.stableName};
        for (int column = 0; column < 5; ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    lblNoDevices_->setVisible(offered_.empty());
    table_->clearSelection();
    // Set here as well as in the selection handler: clearing a selection that is already empty
    // sends no signal, and the button would keep its earlier state.
    cmdAssignPort_->setEnabled(false);
}

void PortDevicesDialog::assignClicked() {
    const int row = table_->currentRow();
    // The table can keep a current row after its selection is cleared, so the row number alone
    // does not prove a choice.
    if (row < 0 || row >= int(offered_.size()) || table_->selectedItems().isEmpty()) return;
    // A copy, as refresh empties offered_ and would leave a reference dangling.
    const SerialDevice device = offered_[row];
    // The device may have been unplugged since the list was filled; the list is then read anew and
    // nothing is saved.
    if (!IsPresent(device)) {
        messages_.show({QStringLiteral("设备 %1 已不在，未写入 ports.set。").arg(device.device),
                        QStringLiteral("System Information"), Message::Icon::Exclamation});
        refresh();
        return;
    }
    QString why;
    if (!PortTableFile::SetDevice(programFolder_, portNumber_, device.nameToKeep(), &why)) {
        messages_.show({QStringLiteral("COM%1 的设备未能保存：%2").arg(portNumber_).arg(why),
                        QStringLiteral("System Information"), Message::Icon::Critical});
        // The dialog stays open with written_ unchanged, so the user can try again or cancel.
        return;
    }
    // Set before accept, so whoever reacts to the dialog's end finds the name in place.
    written_ = device.nameToKeep();
    accept();
}
