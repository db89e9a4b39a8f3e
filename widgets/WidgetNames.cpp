/*
 * Ties a label to its control; "&Port" is announced as "Port".
 */
#include "WidgetNames.h"

#include <QLabel>

void Label(QLabel* label, QWidget* box) {
    label->setBuddy(box);
    QString name = label->text();
    name.remove(QLatin1Char('&'));
    box->setAccessibleName(name.trimmed());
}
