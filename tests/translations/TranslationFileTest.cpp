// The English file against the sources: lupdate run over the tree into a copy of it finds no
// text of the translated rooms without its English and nothing stale, and no Chinese literal
// of those rooms reaches the user without passing the translation system.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The rooms whose texts are translated, by path from the top of the tree; every text marked in
// them must have its English.
const QStringList kTranslatedRooms{
    QStringLiteral("settings/"),
    QStringLiteral("profiles/"),
    QStringLiteral("users/"),
    QStringLiteral("sim/"),
    QStringLiteral("port/"),
    QStringLiteral("records/"),
    QStringLiteral("export/"),
    QStringLiteral("chart/"),
    QStringLiteral("acquisition/"),
    QStringLiteral("alarmsui/"),
    QStringLiteral("alarms/"),
    QStringLiteral("ui/"),
    QStringLiteral("widgets/"),
    QStringLiteral("report/"),
    QStringLiteral("archive/"),
    QStringLiteral("cli/"),
    QStringLiteral("collector/"),
    QStringLiteral("forms/"),
    QStringLiteral("app/"),
    QStringLiteral("link/"),
};

// Chinese literals of those rooms that are not texts for the user, each with why.
const QList<QPair<QString, QString>> kNotForTheUser{
    // Control names, as the window's code and its tests call the controls.
    {QStringLiteral("settings/ClockGroup.cpp"), QStringLiteral("设备时钟")},
    {QStringLiteral("settings/ChannelParameters.cpp"), QStringLiteral("传感器类型")},
    // A font family's name.
    {QStringLiteral("ui/LoginWindow.cpp"), QStringLiteral("黑体")},
    // A language named in its own language, so that it is found by who reads it.
    {QStringLiteral("ui/LanguageChoice.cpp"), QStringLiteral("中文")},
    // A file name, the same in every language.
    {QStringLiteral("profiles/ProfilePanel.cpp"), QStringLiteral("设备%1-%2.json")},
    // The headings of the files the programs write, the same in every language.
    {QStringLiteral("export/WorkbookExport.cpp"), QStringLiteral("传感器序列号")},
    {QStringLiteral("export/WorkbookExport.cpp"), QStringLiteral("日期")},
    {QStringLiteral("export/WorkbookExport.cpp"), QStringLiteral("%1#传感器")},
    {QStringLiteral("chart/RecordCsv.cpp"), QStringLiteral("记录号,日期")},
    {QStringLiteral("acquisition/TrendCsv.cpp"), QStringLiteral("时间,设备地址,测点,数值")},
    // The alarm log's heading and its words for events and limits: a file.
    {QStringLiteral("alarms/AlarmLog.cpp"), QStringLiteral("报警")},
    {QStringLiteral("alarms/AlarmLog.cpp"), QStringLiteral("恢复")},
    {QStringLiteral("alarms/AlarmLog.cpp"), QStringLiteral("确认")},
    {QStringLiteral("alarms/AlarmLog.cpp"), QStringLiteral("上限")},
    {QStringLiteral("alarms/AlarmLog.cpp"), QStringLiteral("下限")},
    {QStringLiteral("alarms/AlarmLog.cpp"), QStringLiteral("缺传感器")},
    {QStringLiteral("alarms/AlarmLog.cpp"), QStringLiteral("通讯中断")},
    {QStringLiteral("alarms/AlarmLog.cpp"),
     QStringLiteral("时间,事件,设备地址,测点,报警类型,限值,数值,记录号,超限开始,报警时间,恢复时间,"
                    "确认人,确认时间")},
    // The pictures' sample data, as a technician types it in Chinese.
    {QStringLiteral("ui/RenderPages.cpp"), QStringLiteral("3 号线备用")},
    {QStringLiteral("ui/RenderPages.cpp"), QStringLiteral("3号线备用.json")},
};

bool InTranslatedRoom(const QString& path) {
    return std::any_of(kTranslatedRooms.begin(), kTranslatedRooms.end(),
                       [&](const QString& room) { return path.startsWith(room); });
}

struct Entry {
    QString context;
    QString source;
    QString translation;
    QString type;       // "unfinished", "vanished", "obsolete" or empty
    QStringList files;  // from the top of the tree
};

std::vector<Entry> ReadEntries(const QString& tsPath) {
    std::vector<Entry> entries;
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly)) return entries;
    const QDir tsFolder = QFileInfo(tsPath).absoluteDir();
    const QDir tree(QStringLiteral(COMPANION_SOURCE_DIR));
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            entries.push_back({context, {}, {}, {}, {}});
        } else if (xml.name() == QLatin1String("location") && !entries.empty()) {
            const QString absolute = QDir::cleanPath(tsFolder.absoluteFilePath(
                xml.attributes().value(QLatin1String("filename")).toString()));
            entries.back().files << tree.relativeFilePath(absolute);
        } else if (xml.name() == QLatin1String("source") && !entries.empty()) {
            entries.back().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && !entries.empty()) {
            entries.back().type = xml.attributes().value(QLatin1String("type")).toString();
            entries.back().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return entries;
}

std::string Describe(const Entry& entry) {
    return (entry.context + QStringLiteral(" \"") + entry.source + QStringLiteral("\" in ") +
            entry.files.join(QStringLiteral(", ")))
        .toStdString();
}

TEST(EnglishFile, HoldsEveryMarkedTextOfTheTranslatedRoomsAndNothingStale) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString copy = work.filePath(QStringLiteral("recorder-companion_en.ts"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(COMPANION_ENGLISH_TS), copy));
    QStringList arguments{QStringLiteral("-locations"), QStringLiteral("absolute"),
                          QStringLiteral("-extensions"), QStringLiteral("cpp,h")};
    for (const QString& room : QStringLiteral(COMPANION_TEXT_ROOMS).split(QLatin1Char(',')))
        arguments << QDir(QStringLiteral(COMPANION_SOURCE_DIR)).filePath(room);
    arguments << QStringLiteral("-ts") << copy;
    QProcess lupdate;
    lupdate.start(QStringLiteral(LUPDATE_PATH), arguments);
    ASSERT_TRUE(lupdate.waitForFinished(60000)) << lupdate.errorString().toStdString();
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    // A source lupdate cannot read, or a tr() it cannot place, is a text nobody translates.
    const QString warnings = QString::fromUtf8(lupdate.readAllStandardError());
    EXPECT_FALSE(warnings.contains(QStringLiteral("warning"), Qt::CaseInsensitive))
        << warnings.toStdString();

    const std::vector<Entry> entries = ReadEntries(copy);
    ASSERT_FALSE(entries.empty());
    int checked = 0;
    for (const Entry& entry : entries) {
        EXPECT_NE(entry.type, QStringLiteral("vanished")) << "no source has " << Describe(entry);
        EXPECT_NE(entry.type, QStringLiteral("obsolete")) << "no source has " << Describe(entry);
        if (!std::any_of(entry.files.begin(), entry.files.end(), InTranslatedRoom)) continue;
        ++checked;
        EXPECT_NE(entry.type, QStringLiteral("unfinished")) << "no English for " << Describe(entry);
        EXPECT_FALSE(entry.translation.isEmpty()) << "no English for " << Describe(entry);
        // The English keeps every number the source puts in.
        for (int n = 1; n <= 9; ++n) {
            const QString marker = QStringLiteral("%%1").arg(n);
            EXPECT_EQ(entry.source.contains(marker), entry.translation.contains(marker))
                << marker.toStdString() << " in " << Describe(entry) << " -> "
                << entry.translation.toStdString();
        }
    }
    EXPECT_GT(checked, 0) << "lupdate placed no text in the translated rooms";
}

// Comments and string literals of a C++ source, the literals with what stands before them.
struct Literal {
    QString text;
    QString before;  // the code before the literal on its statement, blanks and quotes dropped
};

std::vector<Literal> Literals(const QString& code) {
    std::vector<Literal> literals;
    QString plain;  // the code without comments and literals, as far as read
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('/') && i + 1 < code.size() && code[i + 1] == QLatin1Char('/')) {
            i = code.indexOf(QLatin1Char('\n'), i);
            if (i < 0) break;
            plain += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < code.size() && code[i + 1] == QLatin1Char('*')) {
            i = code.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0) break;
            ++i;
            continue;
        }
        if (c == QLatin1Char('\'')) {
            const qsizetype end =
                code.indexOf(QLatin1Char('\''), i + (code[i + 1] == '\\' ? 3 : 2));
            if (end < 0) break;
            i = end;
            plain += QStringLiteral("' '");
            continue;
        }
        if (c != QLatin1Char('"')) {
            plain += c;
            continue;
        }
        QString text;
        qsizetype k = i + 1;
        for (; k < code.size() && code[k] != QLatin1Char('"'); ++k) {
            if (code[k] == QLatin1Char('\\') && k + 1 < code.size()) text += code[k++];
            text += code[k];
        }
        // Literals side by side are one.
        // Of a run of literals over several lines, each stands after the call.
        QString before = plain.trimmed();
        while (before.endsWith(QLatin1Char('"'))) {
            before.chop(1);
            before = before.trimmed();
        }
        if (!literals.empty() && plain.trimmed().endsWith(QLatin1Char('"'))) {
            literals.back().text += text;
        } else {
            literals.push_back({text, before});
        }
        plain += QStringLiteral("\"\"");
        i = k;
    }
    return literals;
}

bool HasChinese(const QString& text) {
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return chinese.match(text).hasMatch();
}

bool Translated(const QString& before) {
    static const QRegularExpression call(QStringLiteral(
        "(\\btr|\\btranslate\\(\\s*\"\"\\s*,|\\bQT_TR_NOOP|\\bQT_TRANSLATE_NOOP\\(\\s*\"\"\\s*,)"
        "\\s*\\(?\\s*$"));
    return call.match(before).hasMatch();
}

TEST(TranslatedRooms, EveryChineseLiteralPassesTheTranslationSystem) {
    const QDir tree(QStringLiteral(COMPANION_SOURCE_DIR));
    int files = 0;
    QDirIterator it(tree.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = tree.relativeFilePath(it.next());
        if (!InTranslatedRoom(path)) continue;
        QFile file(it.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        for (const Literal& literal : Literals(QString::fromUtf8(file.readAll()))) {
            if (!HasChinese(literal.text) || Translated(literal.before)) continue;
            const bool allowed = std::any_of(
                kNotForTheUser.begin(), kNotForTheUser.end(), [&](const auto& exception) {
                    return exception.first == path &&
                           (exception.second.isEmpty() || exception.second == literal.text);
                });
            EXPECT_TRUE(allowed) << path.toStdString() << ": \"" << literal.text.toStdString()
                                 << "\" after \"" << literal.before.right(40).toStdString()
                                 << "\" does not pass tr()";
        }
    }
    EXPECT_GT(files, 20);
}

}  // namespace
