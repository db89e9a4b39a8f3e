/*
 * A group box that hands out its four line edits by pointer and checks no input, so a reader gets
 * whatever text stands in them.
 */
#pragma once

#include <QGroupBox>

class QLineEdit;

/// Frame10 "MODBUS-RTU设置": the four request boxes every request reads.
class RequestBoxes : public QGroupBox {
    Q_OBJECT
public:
    explicit RequestBoxes(QWidget* parent = nullptr);

    // The boxes are children of this widget, so the pointers end with it.
    QLineEdit* txtStationID() const { return txtStationID_; }
    QLineEdit* txtStartID() const { return txtStartID_; }
    QLineEdit* txtFunID() const { return txtFunID_; }
    QLineEdit* txtDataLength() const { return txtDataLength_; }

private:
    QLineEdit* txtStationID_;
    QLineEdit* txtStartID_;
    QLineEdit* txtFunID_;
    QLineEdit* txtDataLength_;
};
