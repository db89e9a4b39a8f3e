#pragma once

#include <QCoreApplication>
#include <QString>

/// Which words a text is put in. What a person reads is in the language chosen; what goes into
/// a file or to another program keeps the program's own words as written, the same in every
/// language (the collector's lastError in its state payload).
enum class Words { User, AsWritten };

/// source in the words asked for. The literal is marked where it stands with
/// QT_TRANSLATE_NOOP(context, ...), so that it is in the translation.
inline QString Say(const char* context, const char* source, Words words) {
    return words == Words::AsWritten ? QString::fromUtf8(source)
                                     : QCoreApplication::translate(context, source);
}
