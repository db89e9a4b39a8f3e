#pragma once

#include <QString>
#include <QStringList>

#include <optional>

/// The comma-separated record syntax of the settings and user files: numbers as decimal
/// text, strings in double quotes, fields separated by commas, each record ended by CR LF.
namespace RecordSyntax {

/// A blank between fields: a tab or any space, the no-break and the full-width one that
/// hand editing brings in included, and the byte-order mark an editor puts in front.
bool IsBlank(QChar c);
/// True when the line holds nothing but blanks.
bool IsBlankLine(const QString& line);

/// The fields of one line. A quoted field is taken without its quotes and may hold commas
/// (a doubled quote inside it stands for one quote); an unquoted field ends at the next
/// comma or the end of the line, with the blanks around it dropped. Empty when the line
/// does not parse (a quote left open, text after a closing quote).
std::optional<QStringList> ParseLine(const QString& line);

/// A string field: in double quotes, an inner quote doubled.
QString Quoted(const QString& text);

/// One record line of the given fields, already in their written form, ended by CR LF.
QString Record(const QStringList& writtenFields);

/// Splits file content into lines at CR LF, a lone LF or a lone CR. A last line without
/// a line end counts; the empty text after a final line end does not.
QStringList Lines(const QString& content);

/// "<file> 第 1、2、3 行无法识别，已忽略。", naming only the first few lines of a long list
/// and how many more there are, so a file full of noise still gives a message that fits on
/// the screen. Empty when the list is.
QString UnrecognisedLines(const QString& file, const QList<int>& lineNumbers);

/// A field quoted in a message, cut short when it is long.
QString Excerpt(const QString& field);

}  // namespace RecordSyntax

/// Whole settings files in the system's 8-bit code page.
namespace RecordFile {

/// The file's text. Empty with error set when it is missing or cannot be read.
std::optional<QString> Read(const QString& path, QString* error);

/// Replaces the file whole: written to a temporary beside it, then renamed over it, so a
/// failure leaves the old file as it was. ownerOnly makes it readable by its owner alone.
bool WriteWhole(const QString& path, const QString& content, bool ownerOnly, QString* error);

/// Appends text at the end of the file, creating it when it is missing. A last line
/// without a line end is ended first, so the new record never merges into it; with
/// ownerOnly, a file that others may read is tightened to its owner before anything is
/// written. When the write fails, the file is cut back to what it held.
bool Append(const QString& path, const QString& text, bool ownerOnly, QString* error);

}  // namespace RecordFile
