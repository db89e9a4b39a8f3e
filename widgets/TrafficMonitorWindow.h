#pragma once

#include "TrafficLinesView.h"
#include "TrafficLog.h"

#include <QTimer>
#include <QWidget>

class FileChooser;
class Messages;
class QLabel;
class QPushButton;

/// "通讯监视": every frame on the line with its time, direction, hex and verdict, and the
/// counts above the list. Not modal; the list can be paused, cleared and saved.
class TrafficMonitorWindow : public QWidget {
    Q_OBJECT
public:
    /// The chooser asks where to save the list; without one the window asks with a dialog.
    TrafficMonitorWindow(TrafficLog& log, Messages& messages, FileChooser* chooser = nullptr,
                         QWidget* parent = nullptr);

    /// Shows the window beside the given one (to its right where the screen has room), and
    /// always whole on the screen.
    void showBeside(const QWidget* window);

    TrafficLinesView* list() const { return list_; }
    /// Puts the lines that came in meanwhile into the list now.
    void flush();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showCounts();
    void saveClicked();

    TrafficLog& log_;
    Messages& messages_;
    FileChooser& chooser_;
    QLabel* lblCounts_;
    TrafficLinesView* list_;
    QPushButton* cmdPause_;
    // Lines come into sight together a little later, outside the transaction that made them.
    QTimer flushTimer_;
};
