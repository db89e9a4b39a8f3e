<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Acquisition</name>
    <message>
        <source>功能号</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>起始地址</source>
        <translation>Start register</translation>
    </message>
    <message>
        <source>数据长度</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>定时(ms)</source>
        <translation>Interval (ms)</translation>
    </message>
    <message>
        <source>超始设备地址</source>
        <translation>First station</translation>
    </message>
    <message>
        <source>终止设备地址</source>
        <translation>Last station</translation>
    </message>
    <message>
        <source>循环</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>多设备循检</source>
        <translation>Poll stations</translation>
    </message>
    <message>
        <source>“单次”没有发送请求。</source>
        <translation>No request sent for &quot;Once&quot;.</translation>
    </message>
    <message>
        <source>“%1”没有启动。</source>
        <translation>&quot;%1&quot; did not start.</translation>
    </message>
    <message>
        <source>“%1”已停止。</source>
        <translation>&quot;%1&quot; stopped.</translation>
    </message>
    <message>
        <source>单次采集</source>
        <translation>Live read</translation>
    </message>
    <message>
        <source>单次</source>
        <translation>Once</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>趋势图</source>
        <translation>Trend</translation>
    </message>
    <message>
        <source>特别注意：记录仪默认设备地址为21</source>
        <translation>Note: the recorder&apos;s factory station address is 21</translation>
    </message>
    <message>
        <source>温度组1</source>
        <translation>Point values</translation>
    </message>
</context>
<context>
    <name>AlarmListWindow</name>
    <message>
        <source>确认报警</source>
        <translation>Acknowledge</translation>
    </message>
    <message>
        <source>报警列表</source>
        <translation>Alarm list</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>设备地址</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>测点</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>报警类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>限值</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>报警时间</source>
        <translation>Raised</translation>
    </message>
    <message>
        <source>恢复时间</source>
        <translation>Cleared</translation>
    </message>
    <message>
        <source>确认人</source>
        <translation>Acknowledged by</translation>
    </message>
    <message>
        <source>确认时间</source>
        <translation>Acknowledged at</translation>
    </message>
    <message>
        <source>报警期间离限值最远的数值</source>
        <translation>The value furthest beyond the limit while the alarm stood</translation>
    </message>
    <message>
        <source>以当前登录的用户确认选中的报警；报警在数值恢复前一直保持</source>
        <translation>Acknowledge the selected alarms as the user logged in; an alarm stands until its value comes back</translation>
    </message>
    <message>
        <source>报警中</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>已恢复</source>
        <translation>Cleared</translation>
    </message>
    <message>
        <source>已撤销（限值已删除）</source>
        <translation>Withdrawn (limit removed)</translation>
    </message>
    <message>
        <source>报警中（已确认）</source>
        <translation>Active (acknowledged)</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>当前报警 %1 条，最近结束 %2 条</source>
        <translation>%1 active, %2 recently cleared</translation>
    </message>
    <message>
        <source>有报警没有确认：</source>
        <translation>Not acknowledged: </translation>
    </message>
</context>
<context>
    <name>AlarmLog</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>报警记录无法打开</source>
        <translation>the alarm log cannot be opened</translation>
    </message>
    <message>
        <source>报警记录无法读取</source>
        <translation>the alarm log cannot be read</translation>
    </message>
    <message>
        <source>报警记录末尾的残行无法去掉</source>
        <translation>the broken last line of the alarm log cannot be removed</translation>
    </message>
    <message>
        <source>报警记录写入时出错</source>
        <translation>writing the alarm log failed</translation>
    </message>
</context>
<context>
    <name>AlarmPanel</name>
    <message>
        <source>正在报警的数目；点击打开报警列表</source>
        <translation>Alarms standing; click to open the alarm list</translation>
    </message>
    <message>
        <source>报警 %1</source>
        <translation>Alarms %1</translation>
    </message>
    <message>
        <source>下限 %1</source>
        <translation>low %1</translation>
    </message>
    <message>
        <source>上限 %1</source>
        <translation>high %1</translation>
    </message>
    <message>
        <source>只监视传感器</source>
        <translation>sensor watched only</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>报警</source>
        <translation>Alarms</translation>
    </message>
    <message>
        <source>报警限值…</source>
        <translation>Alarm limits…</translation>
    </message>
    <message>
        <source>报警列表…</source>
        <translation>Alarm list…</translation>
    </message>
    <message>
        <source>
%1 已于 %2 确认</source>
        <translation>
Acknowledged by %1 at %2</translation>
    </message>
    <message>
        <source>设备 %1：%2（%3）</source>
        <translation>Station %1: %2 (%3)</translation>
    </message>
    <message>
        <source>限值文件有误，未启用</source>
        <translation>Limits file damaged, not in use</translation>
    </message>
    <message>
        <source>未设报警限值</source>
        <translation>No alarm limits set</translation>
    </message>
    <message>
        <source>设备 %1：%2 个测点</source>
        <translation>Station %1: %2 points</translation>
    </message>
    <message>
        <source>%1 台设备，%2 个测点</source>
        <translation>%1 stations, %2 points</translation>
    </message>
    <message>
        <source>报警记录没有写入“%1”（%2）：%3；稍后再试。</source>
        <translation>The alarm log &quot;%1&quot; was not written (%2 events waiting): %3. Trying again later.</translation>
    </message>
</context>
<context>
    <name>AlarmStateFile</name>
    <message>
        <source>报警状态文件已损坏（%1）</source>
        <translation>The alarm state file is damaged (%1)</translation>
    </message>
    <message>
        <source>这不是本程序的报警状态文件</source>
        <translation>This is not an alarm state file of this program</translation>
    </message>
    <message>
        <source>报警状态文件的第 %1 项已损坏</source>
        <translation>Entry %1 of the alarm state file is damaged</translation>
    </message>
    <message>
        <source>报警状态文件无法打开：%1</source>
        <translation>The alarm state file cannot be opened: %1</translation>
    </message>
    <message>
        <source>报警状态文件太大</source>
        <translation>The alarm state file is too large</translation>
    </message>
</context>
<context>
    <name>AlarmTexts</name>
    <message>
        <source>连续 %1 次无应答</source>
        <translation>%1 requests unanswered</translation>
    </message>
    <message>
        <source>第 %1 行</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>设备 %1</source>
        <translation>station %1</translation>
    </message>
    <message>
        <source>测点 %1</source>
        <translation>point %1</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>限值文件“%1”无法打开：%2</source>
        <translation>Cannot open the limits file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>“%1”太大，不是限值文件。</source>
        <translation>&quot;%1&quot; is too large to be a limits file.</translation>
    </message>
    <message>
        <source>限值文件已损坏：第 %1 行不是有效的 JSON（%2）。</source>
        <translation>The limits file is damaged: line %1 is not valid JSON (%2).</translation>
    </message>
    <message>
        <source>限值文件不是一个 JSON 对象。</source>
        <translation>The limits file is not a JSON object.</translation>
    </message>
    <message>
        <source>这不是限值文件：“format”应为“%1”，文件中为 %2。</source>
        <translation>This is not a limits file: &quot;format&quot; must be &quot;%1&quot;, the file has %2.</translation>
    </message>
    <message>
        <source>限值文件的格式版本 %1 无法识别：本程序读版本 %2。</source>
        <translation>Unknown limits file version %1: this program reads version %2.</translation>
    </message>
    <message>
        <source>“%1”与“%2”是同一个测点，写了两次。</source>
        <translation>&quot;%1&quot; and &quot;%2&quot; are the same point, given twice.</translation>
    </message>
    <message>
        <source>“%1”写了两次。</source>
        <translation>&quot;%1&quot; is given twice.</translation>
    </message>
    <message>
        <source>不认识的键“%1”。</source>
        <translation>Unknown key &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>缺少“stations”列表，或它不是列表。</source>
        <translation>&quot;stations&quot; is missing or not a list.</translation>
    </message>
    <message>
        <source>“stations”的第 %1 项没有 %2 至 %3 之间的设备地址（%4）。</source>
        <translation>Entry %1 of &quot;stations&quot; has no station address from %2 to %3 (%4).</translation>
    </message>
    <message>
        <source>该设备地址写了两次。</source>
        <translation>This station address is given twice.</translation>
    </message>
    <message>
        <source>缺少“points”，或它不是对象。</source>
        <translation>&quot;points&quot; is missing or not an object.</translation>
    </message>
    <message>
        <source>没有测点“%1”（测点为 1 至 %2）。</source>
        <translation>There is no point &quot;%1&quot; (points are 1 to %2).</translation>
    </message>
    <message>
        <source>测点“%1”应写作“%2”。</source>
        <translation>Write point &quot;%1&quot; as &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>这一行应为一个对象。</source>
        <translation>This row must be an object.</translation>
    </message>
    <message>
        <source>“%1”的值 %2 不是数字。</source>
        <translation>&quot;%1&quot;: %2 is not a number.</translation>
    </message>
    <message>
        <source>“%1”的值 %2 不是 %3 至 %4 之间的%5。</source>
        <translation>&quot;%1&quot;: %2 is not a %5 from %3 to %4.</translation>
    </message>
    <message>
        <source>数</source>
        <translation>number</translation>
    </message>
    <message>
        <source>整数</source>
        <translation>whole number</translation>
    </message>
    <message>
        <source>“%1”的值 %2 最多只能有两位小数。</source>
        <translation>&quot;%1&quot;: %2 may have at most two decimals.</translation>
    </message>
    <message>
        <source>下限 %1 高于上限 %2。</source>
        <translation>The low limit %1 is above the high limit %2.</translation>
    </message>
    <message>
        <source>回差 %1 大于上下限之差 %2。</source>
        <translation>The hysteresis %1 is wider than the gap between the limits, %2.</translation>
    </message>
    <message>
        <source>限值文件“%1”无法写入：%2</source>
        <translation>Cannot write the limits file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>High limit</translation>
    </message>
    <message>
        <source>下限</source>
        <translation>Low limit</translation>
    </message>
    <message>
        <source>缺传感器</source>
        <translation>No sensor</translation>
    </message>
    <message>
        <source>通讯中断</source>
        <translation>Comms lost</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>超上限</source>
        <translation>Above high limit</translation>
    </message>
    <message>
        <source>超下限</source>
        <translation>Below low limit</translation>
    </message>
    <message>
        <source>%1 %2（%3），自 %4 起</source>
        <translation>%1 %2 (%3) since %4</translation>
    </message>
    <message>
        <source>缺传感器，自 %1 起</source>
        <translation>No sensor since %1</translation>
    </message>
    <message>
        <source>通讯中断（连续 %1 次无应答），自 %2 起</source>
        <translation>Comms lost (%1 requests unanswered) since %2</translation>
    </message>
</context>
<context>
    <name>AlarmWatch</name>
    <message>
        <source>没有登录的用户。</source>
        <translation>No user is logged in.</translation>
    </message>
    <message>
        <source>该报警已恢复或已确认。</source>
        <translation>That alarm has already cleared or been acknowledged.</translation>
    </message>
    <message>
        <source>文件夹“%1”无法建立</source>
        <translation>the folder &quot;%1&quot; cannot be made</translation>
    </message>
</context>
<context>
    <name>ArchiveChartRow</name>
    <message>
        <source>记录档案 %1 还不存在：还没有下载过记录。</source>
        <translation>The records archive %1 does not exist yet: no records have been downloaded.</translation>
    </message>
    <message>
        <source>从</source>
        <translation>From</translation>
    </message>
    <message>
        <source>显示档案</source>
        <translation>Show archive</translation>
    </message>
    <message>
        <source>一天</source>
        <translation>One day</translation>
    </message>
    <message>
        <source>一周</source>
        <translation>One week</translation>
    </message>
    <message>
        <source>从…到…</source>
        <translation>From… to…</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>档案中的记录仪</source>
        <translation>The recorders in the archive</translation>
    </message>
    <message>
        <source>一天、一周：到这一天为止</source>
        <translation>One day, one week: up to this day</translation>
    </message>
    <message>
        <source>档案</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>到</source>
        <translation>to</translation>
    </message>
    <message>
        <source>档案中还没有记录仪：先在“记录操作”页读取记录。</source>
        <translation>The archive holds no recorder yet: read records on the &quot;Records&quot; page first.</translation>
    </message>
    <message>
        <source>%1 至 %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>档案“%1”%2</source>
        <translation>Archive &quot;%1&quot; %2</translation>
    </message>
    <message>
        <source>档案中记录仪“%1”在 %2 没有记录。</source>
        <translation>The archive holds no records of recorder &quot;%1&quot; in %2.</translation>
    </message>
</context>
<context>
    <name>ArchiveCommands</name>
    <message>
        <source>recorder-cli：%1
</source>
        <translation>recorder-cli: %1
</translation>
    </message>
    <message>
        <source>记录档案：%1
</source>
        <translation>Records archive: %1
</translation>
    </message>
    <message>
        <source>记录仪	站号	记录间隔	轮	当前	记录数	条号	最早	最晚
</source>
        <translation>recorder	station	interval	series	current	records	numbers	first	last
</translation>
    </message>
    <message>
        <source>档案中还没有记录仪。
</source>
        <translation>The archive holds no recorder yet.
</translation>
    </message>
    <message>
        <source>两个输出选项指向同一个文件“%1”。</source>
        <translation>Two output options name the same file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>记录仪“%1”在这个时段没有记录，没有写出文件。</source>
        <translation>Recorder &quot;%1&quot; has no records in this period; no file was written.</translation>
    </message>
    <message>
        <source>时段内有 %1 条记录：一个工作表最多放 %2 条，没有写出文件；请缩短时段，或用 --csv。</source>
        <translation>The period holds %1 records: a worksheet holds at most %2, so no file was written. Shorten the period, or use --csv.</translation>
    </message>
    <message>
        <source>%1 条记录已写入 %2
</source>
        <translation>%1 records written to %2
</translation>
    </message>
    <message>
        <source>第 %1 行的记录（%2）在档案中是第 %3 轮的第 %4 条，文件里却是第 %5 条：这个文件的条号是它在某个时段里的次序（例如 archive export 写的），不是记录仪存储器中的条号；导入会把记录存两次，所以没有导入。</source>
        <translation>The record on line %1 (%2) is record %4 of series %3 in the archive, but record %5 in the file: the file numbers its records by their place in a period (as archive export writes them), not as the recorder&apos;s memory does. Importing it would store the records twice, so nothing was imported.</translation>
    </message>
    <message>
        <source>“%1”：%2</source>
        <translation>&quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>recorder-cli：“%1”%2，跳过
</source>
        <translation>recorder-cli: &quot;%1&quot; %2, skipped
</translation>
    </message>
    <message>
        <source>“%1”里没有可以导入的记录，档案未改动。</source>
        <translation>&quot;%1&quot; holds no record that can be imported; the archive was not changed.</translation>
    </message>
    <message>
        <source>“%1”：新存入 %2 条，已在档案中 %3 条，跳过 %4 行</source>
        <translation>&quot;%1&quot;: %2 records stored, %3 already in the archive, %4 lines skipped</translation>
    </message>
    <message>
        <source>；记录仪“%1”的第 %2 轮（新的一轮）</source>
        <translation>; recorder &quot;%1&quot;, series %2 (a new series)</translation>
    </message>
    <message>
        <source>；记录仪“%1”的第 %2 轮</source>
        <translation>; recorder &quot;%1&quot;, series %2</translation>
    </message>
    <message>
        <source>记录档案：每次下载的记录都只存一次，按记录仪、轮（清条数之后是新的一轮）和条号。
list：列出档案中的记录仪（或 --recorder 那一台）和它们的每一轮：站号、记录间隔、
记录数、条号、最早和最晚的日期，一行一轮，以制表符分隔，写到标准输出。
export：把一台记录仪在一个时段的记录写成文本文件（--txt，与“导出数据为记事本TXT”
相同）、工作簿（--xls，与“导出数据为EXCEL表格”相同）或 CSV（--csv，与“记录曲线”的
“保存数据”相同），一次可以写几种；记录按日期排列，条号是它在时段中的次序，与记录页
为框中的记录写的一样。
import FILE.txt：把以前的文本导出文件存进档案，每条记录只存一次（已有的不再存）；
损坏的行逐行说明并跳过，其余照常导入。</source>
        <translation>The records archive: every record downloaded, stored once, by recorder, series (a clear of
the count starts the next one) and number.
list: the recorders of the archive (or the one --recorder names) and each of their series:
station, record interval, records, numbers, the first and the last date, a line a series,
tab-separated, on standard output.
export: a recorder&apos;s records of a period as a text file (--txt, as the record page&apos;s TXT
export writes it), a workbook (--xls, as its Excel export) or CSV (--csv, as the record
chart saves its data), several at once; the records in date order, numbered by their place
in the period, as the record page writes the records in its box.
import FILE.txt: an old text export taken into the archive, each record once (those it holds
already are passed over); damaged lines are named one by one and skipped, the rest imported.</translation>
    </message>
    <message>
        <source>export：文本文件，整体写入</source>
        <translation>export: the text file, written whole</translation>
    </message>
    <message>
        <source>export：Excel 97-2003 工作簿，整体写入</source>
        <translation>export: the Excel 97-2003 workbook, written whole</translation>
    </message>
    <message>
        <source>export：CSV 文件（UTF-8），整体写入</source>
        <translation>export: the CSV file (UTF-8), written whole</translation>
    </message>
    <message>
        <source>export 需要 --recorder 和 --txt、--xls、--csv 中至少一个；import 没有 --recorder 时
存进档案中唯一的那台记录仪。
</source>
        <translation>export needs --recorder and at least one of --txt, --xls, --csv; import without --recorder
stores into the archive&apos;s one recorder.
</translation>
    </message>
    <message>
        <source>档案在程序目录的 archive.json 指定的地方（SQLite 文件或 PostgreSQL 数据库），
没有这个文件时为 archive.sqlite：在构建目录中运行时在程序目录里，安装后在
$XDG_DATA_HOME/recorder-companion（通常是 ~/.local/share/recorder-companion）。
例：recorder-cli archive export --recorder kiln --month 2026-03 --xls /srv/recorder/2026-03.xls
</source>
        <translation>The archive is where archive.json in the program folder says (an SQLite file or a PostgreSQL
database); without that file it is archive.sqlite: in the program folder when run from a
build tree, in $XDG_DATA_HOME/recorder-companion (usually ~/.local/share/recorder-companion)
installed.
Example: recorder-cli archive export --recorder kiln --month 2026-03 --xls /srv/recorder/2026-03.xls
</translation>
    </message>
    <message>
        <source>没有这台记录仪、时段内没有记录、文件读不出或没有可导入的记录，或输出文件无法写出</source>
        <translation>no such recorder, no records in the period, a file that cannot be read or holds no record to import, or an output file that cannot be written</translation>
    </message>
    <message>
        <source>import：有损坏的行被跳过（其余的已导入）</source>
        <translation>import: damaged lines were skipped (the others are imported)</translation>
    </message>
    <message>
        <source>archive 需要 list、export 或 import。</source>
        <translation>archive needs list, export or import.</translation>
    </message>
    <message>
        <source>archive 没有“%1”：可用 list、export、import。</source>
        <translation>archive has no &quot;%1&quot;: use list, export or import.</translation>
    </message>
    <message>
        <source>archive import 需要一个文本导出文件 FILE.txt。</source>
        <translation>archive import needs a text export FILE.txt.</translation>
    </message>
    <message>
        <source>archive %1 不带文件名。</source>
        <translation>archive %1 takes no file name.</translation>
    </message>
    <message>
        <source>--%1 的值是空的。</source>
        <translation>The value of --%1 is empty.</translation>
    </message>
    <message>
        <source>archive %1 不用 %2。</source>
        <translation>archive %1 does not take %2.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>archive export 需要 --recorder NAME。</source>
        <translation>archive export needs --recorder NAME.</translation>
    </message>
    <message>
        <source>archive export 需要 --txt、--xls 或 --csv。</source>
        <translation>archive export needs --txt, --xls or --csv.</translation>
    </message>
    <message>
        <source>记录仪在档案中的名字（archive list 列出档案中的名字）</source>
        <translation>the recorder&apos;s name in the archive (archive list lists the names)</translation>
    </message>
    <message>
        <source>时段的开始：YYYY-MM-DD 或 &quot;YYYY-MM-DD HH:MM&quot;</source>
        <translation>the period&apos;s start: YYYY-MM-DD or &quot;YYYY-MM-DD HH:MM&quot;</translation>
    </message>
    <message>
        <source>时段的结束（含）：YYYY-MM-DD（到当天 23:59）或 &quot;YYYY-MM-DD HH:MM&quot;</source>
        <translation>the period&apos;s end (included): YYYY-MM-DD (to 23:59 of that day) or &quot;YYYY-MM-DD HH:MM&quot;</translation>
    </message>
    <message>
        <source>时段为这一天</source>
        <translation>the period is this day</translation>
    </message>
    <message>
        <source>时段为这一天所在的一周（星期一到星期日）</source>
        <translation>the period is the week of this day (Monday to Sunday)</translation>
    </message>
    <message>
        <source>时段为这个月</source>
        <translation>the period is this month</translation>
    </message>
    <message>
        <source>时段按记录仪自己的时钟：--from 和 --to 可以只给一个（另一端为最早或最晚的记录），
都不给为全部记录；或者用 --day、--week、--month 中的一个。DATE 也可以是 today 或
yesterday。例：--from 2026-03-01 --to &quot;2026-03-07 12:00&quot;、--week yesterday、--month 2026-03
</source>
        <translation>A period is in the recorder&apos;s own clock: --from and --to may come alone (the other end is the
first or the last record), neither means every record; or one of --day, --week, --month. A
DATE may also be today or yesterday. Examples: --from 2026-03-01 --to &quot;2026-03-07 12:00&quot;,
--week yesterday, --month 2026-03
</translation>
    </message>
    <message>
        <source>%1 不能同时给出：时段用 --from/--to，或 --day、--week、--month 中的一个。</source>
        <translation>%1 cannot be given together: a period is --from/--to, or one of --day, --week, --month.</translation>
    </message>
    <message>
        <source>--%1 的“%2”不是日期（YYYY-MM-DD）或时间（&quot;YYYY-MM-DD HH:MM&quot;）。</source>
        <translation>&quot;%2&quot; of --%1 is no date (YYYY-MM-DD) or time (&quot;YYYY-MM-DD HH:MM&quot;).</translation>
    </message>
    <message>
        <source>--%1 的“%2”不在 2000 到 2099 年之间：记录仪的日期只在这些年里。</source>
        <translation>&quot;%2&quot; of --%1 is not within the years 2000 to 2099, the only years a recorder&apos;s dates hold.</translation>
    </message>
    <message>
        <source>--%1 的“%2”不是日期（YYYY-MM-DD、today 或 yesterday）。</source>
        <translation>&quot;%2&quot; of --%1 is no date (YYYY-MM-DD, today or yesterday).</translation>
    </message>
    <message>
        <source>--month 的“%1”不是月份（YYYY-MM）。</source>
        <translation>&quot;%1&quot; of --month is no month (YYYY-MM).</translation>
    </message>
    <message>
        <source>--from %1 在 --to %2 之后。</source>
        <translation>--from %1 comes after --to %2.</translation>
    </message>
    <message>
        <source>recorder-cli：记录档案 %1 还不存在：还没有下载或导入过记录。
</source>
        <translation>recorder-cli: the records archive %1 does not exist yet: no records were downloaded or imported.
</translation>
    </message>
    <message>
        <source>档案中还没有记录仪。</source>
        <translation>The archive holds no recorder yet.</translation>
    </message>
    <message>
        <source>档案中的记录仪：%1</source>
        <translation>The archive&apos;s recorders: %1</translation>
    </message>
    <message>
        <source>recorder-cli：记录档案 %1 中没有名为“%2”的记录仪。%3
</source>
        <translation>recorder-cli: the records archive %1 holds no recorder named &quot;%2&quot;. %3
</translation>
    </message>
    <message>
        <source>recorder-cli：请用 --recorder NAME 指明是哪台记录仪。%1
</source>
        <translation>recorder-cli: name the recorder with --recorder NAME. %1
</translation>
    </message>
    <message>
        <source>从记录档案中取一台记录仪在一个时段的记录，写成可以打印的 PDF 报告（A4 横向）：
记录仪的名字和站号、时段、记录曲线、各测点的最小值、最大值、平均值和极值出现的时间、
缺记录的地方、给了 --limits 时超出限值的时候，以及全部记录的表格（每页都有表头）。
中文字体嵌入文件中。不需要显示器。</source>
        <translation>A recorder&apos;s records of a period from the records archive as a printable PDF report (A4,
landscape): the recorder&apos;s name and station, the period, the record chart, each point&apos;s
minimum, maximum and mean with the times of the extremes, where records are missing, with
--limits the times outside the limits, and every record as a table (its header on each
page). The font is embedded in the file. Needs no display.</translation>
    </message>
    <message>
        <source>报告文件，整体写入</source>
        <translation>the report file, written whole</translation>
    </message>
    <message>
        <source>限值文件（如程序目录的 limits.json）：按它判断超出限值的时候</source>
        <translation>a limits file (such as limits.json in the program folder): the times outside its limits</translation>
    </message>
    <message>
        <source>按哪个站号的限值判断（默认为档案中记录仪的站号）</source>
        <translation>the station whose limits judge the records (the recorder&apos;s station in the archive)</translation>
    </message>
    <message>
        <source>例：recorder-cli report --recorder kiln --month 2026-03 --pdf /srv/recorder/2026-03.pdf --limits limits.json
</source>
        <translation>Example: recorder-cli report --recorder kiln --month 2026-03 --pdf /srv/recorder/2026-03.pdf --limits limits.json
</translation>
    </message>
    <message>
        <source>没有这台记录仪、时段内没有记录、限值文件不能用、没有中文字体，或报告无法写出</source>
        <translation>no such recorder, no records in the period, a limits file that cannot be used, no Chinese font, or a report that cannot be written</translation>
    </message>
    <message>
        <source>report 需要 --recorder NAME。</source>
        <translation>report needs --recorder NAME.</translation>
    </message>
    <message>
        <source>report 需要 --pdf FILE。</source>
        <translation>report needs --pdf FILE.</translation>
    </message>
    <message>
        <source>--limits 的文件名是空的。</source>
        <translation>The file name of --limits is empty.</translation>
    </message>
    <message>
        <source>“%1”是限值文件，不能同时写成报告。</source>
        <translation>&quot;%1&quot; is the limits file and cannot be written as the report too.</translation>
    </message>
    <message>
        <source>限值文件“%1”不能使用，没有生成报告：
%2</source>
        <translation>The limits file &quot;%1&quot; cannot be used; no report was made:
%2</translation>
    </message>
    <message>
        <source>档案中没有记录仪“%1”的站号，不知道按哪一站的限值判断：请用 --station N。</source>
        <translation>The archive does not know the station of recorder &quot;%1&quot;, so which station&apos;s limits judge it is not known: give --station N.</translation>
    </message>
    <message>
        <source>记录仪“%1”在这个时段没有记录，没有生成报告。</source>
        <translation>Recorder &quot;%1&quot; has no records in this period; no report was made.</translation>
    </message>
    <message>
        <source>绘制报告</source>
        <translation>Drawing the report</translation>
    </message>
    <message>
        <source>记录报告 %1 %2</source>
        <translation>Record report %1 %2</translation>
    </message>
    <message>
        <source>%1 条记录，%2 页，报告已写入 %3
</source>
        <translation>%1 records, %2 pages, report written to %3
</translation>
    </message>
    <message>
        <source>“%1”是记录档案自己的文件，不能写成输出的文件。</source>
        <translation>&quot;%1&quot; is a file of the records archive itself and cannot be written as an output.</translation>
    </message>
</context>
<context>
    <name>ArchiveGroup</name>
    <message>
        <source>记录档案</source>
        <translation>Records archive</translation>
    </message>
    <message>
        <source>记录仪名称</source>
        <translation>Recorder name</translation>
    </message>
    <message>
        <source>读取新记录</source>
        <translation>Read new records</translation>
    </message>
    <message>
        <source>报告…</source>
        <translation>Report…</translation>
    </message>
    <message>
        <source>档案按这个名字存放这台记录仪的记录；不填就用灰色的名字（端口和设备地址）</source>
        <translation>The archive keeps this recorder&apos;s records under this name; left empty, the grey name (port and device address) is used</translation>
    </message>
    <message>
        <source>只读档案中还没有的记录，存入档案并显示在下面</source>
        <translation>Reads only the records the archive lacks, stores them in the archive and shows them below</translation>
    </message>
    <message>
        <source>把档案中一台记录仪在一个时段的记录写成可以打印的 PDF 报告</source>
        <translation>Writes a recorder&apos;s records of a period from the archive as a printable PDF report</translation>
    </message>
</context>
<context>
    <name>ArchiveReportDialog</name>
    <message>
        <source>记录报告</source>
        <translation>Record report</translation>
    </message>
    <message>
        <source>生成报告…</source>
        <translation>Make report…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>选择记录仪和时段，报告写成可以打印的 PDF 文件（A4 横向）。</source>
        <translation>Choose a recorder and a period; the report is written as a printable PDF file (A4 landscape).</translation>
    </message>
    <message>
        <source>档案 %1 中还没有记录仪：先读取记录，再生成报告。</source>
        <translation>The archive %1 holds no recorder yet: read records first, then make a report.</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>all</translation>
    </message>
    <message>
        <source>%1 至 %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>记录报告 %1 %2</source>
        <translation>Record report %1 %2</translation>
    </message>
    <message>
        <source>“%1”是记录档案自己的文件，不能写成报告。</source>
        <translation>&quot;%1&quot; is a file of the records archive itself and cannot be written as a report.</translation>
    </message>
    <message>
        <source>记录仪“%1”在这个时段没有记录，没有生成报告。</source>
        <translation>Recorder &quot;%1&quot; has no records in this period; no report was made.</translation>
    </message>
</context>
<context>
    <name>ArchiveWords</name>
    <message>
        <source>是一个文件夹</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>无法创建文件夹 %1</source>
        <translation>cannot create the folder %1</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>密码文件“%1”不存在或不是普通文件</source>
        <translation>the password file &quot;%1&quot; does not exist or is not a regular file</translation>
    </message>
    <message>
        <source>密码文件“%1”的权限是 %2：同组或其他用户也能读写，拒绝使用；请执行 chmod 600 &quot;%1&quot;</source>
        <translation>the password file &quot;%1&quot; has mode %2: its group or others may read or write it, so it is refused; run chmod 600 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>密码文件“%1”不属于当前用户，拒绝使用</source>
        <translation>the password file &quot;%1&quot; belongs to another user, so it is refused</translation>
    </message>
    <message>
        <source>密码文件“%1”不能读取：%2</source>
        <translation>the password file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>密码文件“%1”的第一行是空的</source>
        <translation>the first line of the password file &quot;%1&quot; is empty</translation>
    </message>
    <message>
        <source>密码文件“%1”不能使用</source>
        <translation>the password file &quot;%1&quot; cannot be used</translation>
    </message>
    <message>
        <source>不能读取：%1</source>
        <translation>cannot be read: %1</translation>
    </message>
    <message>
        <source>第 %1 行（第 %2 个字节）：不是正确的 JSON：%3</source>
        <translation>line %1 (byte %2): not valid JSON: %3</translation>
    </message>
    <message>
        <source>文件应为一个 JSON 对象 {…}</source>
        <translation>the file must be one JSON object {…}</translation>
    </message>
    <message>
        <source>%1：应为对象 {…}</source>
        <translation>%1: must be an object {…}</translation>
    </message>
    <message>
        <source>没有这个键“%1”（可用：%2）</source>
        <translation>no such key &quot;%1&quot; (known keys: %2)</translation>
    </message>
    <message>
        <source>%1：应为带引号的文字，不能为空</source>
        <translation>%1: must be a quoted text, not empty</translation>
    </message>
    <message>
        <source>%1：应为 %2 到 %3 的整数</source>
        <translation>%1: must be a whole number from %2 to %3</translation>
    </message>
    <message>
        <source>缺少 %1</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>sqlite 和 postgresql 只能选一个</source>
        <translation>choose either sqlite or postgresql, not both</translation>
    </message>
    <message>
        <source>文件太大（超过 1 MB）</source>
        <translation>the file is too large (over 1 MB)</translation>
    </message>
    <message>
        <source>无法打开记录档案 %1：没有安装 Qt 的数据库驱动 %2（Debian 软件包 %3）</source>
        <translation>Cannot open the records archive %1: Qt&apos;s database driver %2 is not installed (Debian package %3)</translation>
    </message>
    <message>
        <source>无法打开或创建记录档案文件 %1</source>
        <translation>Cannot open or create the records archive file %1</translation>
    </message>
    <message>
        <source>%1 不是记录档案：它不是 SQLite 数据库，或者文件头已损坏。文件未被改动；请检查设置或换一个文件名</source>
        <translation>%1 is no records archive: it is not an SQLite database, or its header is damaged. The file was not changed; check the settings or choose another file name</translation>
    </message>
    <message>
        <source>记录档案 %1 已损坏，未写入任何记录</source>
        <translation>The records archive %1 is damaged; no record was written</translation>
    </message>
    <message>
        <source>%1 是别的程序的数据库（表：%2），不是记录档案；未改动它</source>
        <translation>%1 is another program&apos;s database (tables: %2), not a records archive; it was not changed</translation>
    </message>
    <message>
        <source>记录档案 %1 是较新版本的程序写的（格式第 %2 版，本程序只认识到第 %3 版）；请升级程序，档案未被改动</source>
        <translation>The records archive %1 was written by a newer version of the program (format %2; this one knows up to format %3). Upgrade the program; the archive was not changed</translation>
    </message>
    <message>
        <source>记录档案 %1 的版本信息读不出来，档案可能已损坏；未改动它</source>
        <translation>The version of the records archive %1 cannot be read; the archive may be damaged. It was not changed</translation>
    </message>
    <message>
        <source>连不上记录档案的数据库服务器 %1</source>
        <translation>Cannot reach the archive&apos;s database server %1</translation>
    </message>
    <message>
        <source>数据库服务器 %1 拒绝了用户 %2 的登录（密码、用户或数据库名不对）</source>
        <translation>The database server %1 refused the login of user %2 (wrong password, user or database name)</translation>
    </message>
    <message>
        <source>与记录档案的数据库服务器 %1 的连接断了；正在写的记录未写入</source>
        <translation>The connection to the archive&apos;s database server %1 was lost; the records being written were not written</translation>
    </message>
    <message>
        <source>记录档案 %1 所在的磁盘已满；正在写的记录未写入，已存档的记录都还在</source>
        <translation>The disk of the records archive %1 is full; the records being written were not written, the archived ones are all still there</translation>
    </message>
    <message>
        <source>记录档案 %1 只能读，不能写入</source>
        <translation>The records archive %1 can be read but not written</translation>
    </message>
    <message>
        <source>记录档案 %1 被另一个程序占用，等了 %2 秒仍未空出；未写入</source>
        <translation>Another program holds the records archive %1 and did not let go within %2 s; nothing was written</translation>
    </message>
    <message>
        <source>无法登录记录档案的数据库服务器 %1：%2</source>
        <translation>Cannot log in to the archive&apos;s database server %1: %2</translation>
    </message>
    <message>
        <source>记录档案的设置文件“%1”有错：
%2</source>
        <translation>The archive&apos;s settings file &quot;%1&quot; has errors:
%2</translation>
    </message>
    <message>
        <source>记录档案 %1 中没有名为“%2”的记录仪</source>
        <translation>The records archive %1 has no recorder named &quot;%2&quot;</translation>
    </message>
    <message>
        <source>记录仪没有名字：请先给它起一个名字，档案按名字存放它的记录</source>
        <translation>The recorder has no name: give it one first; the archive keeps a recorder&apos;s records under its name</translation>
    </message>
    <message>
        <source>应先存第 %1 条记录，却来了第 %2 条；从第 %2 条起未存入档案 %3，下次读取新记录时会重新读取</source>
        <translation>Record %1 was due, but record %2 came; from record %2 on nothing was stored in the archive %3. They are read again with the next new records</translation>
    </message>
    <message>
        <source>记录仪“%1”的第 %2 条记录与档案 %3 中第 %4 轮的不同；从这一条起未存入档案</source>
        <translation>Record %2 of the recorder &quot;%1&quot; differs from the one of series %4 in the archive %3; from this record on nothing was stored</translation>
    </message>
    <message>
        <source>已停止；档案 %1 未写入任何记录</source>
        <translation>Stopped; nothing was written to the archive %1</translation>
    </message>
    <message>
        <source>记录档案 %1 出错</source>
        <translation>Error in the records archive %1</translation>
    </message>
    <message>
        <source>第 %1 行</source>
        <translation>line %1</translation>
    </message>
    <message>
        <source>“@”后的数是导出时记录文本中的段号，只有前面每一段都是一条完整的记录时，它才是记录仪中的记录号</source>
        <translation>the number after &quot;@&quot; is the piece&apos;s place in the record text exported, and it is the record&apos;s number in the recorder only when every piece before it is a whole record</translation>
    </message>
    <message>
        <source>%1：档案第 %2 轮的第 %3 条记录与此不同，未导入</source>
        <translation>%1: record %3 of series %2 in the archive differs; not imported</translation>
    </message>
    <message>
        <source>%1的记录号 %2 之前有 %3 段没有行（不是记录的段，或被删去的行）</source>
        <translation>%1: record number %2 comes after %3 pieces without a line (pieces that were no record, or lines taken out)</translation>
    </message>
    <message>
        <source>%1只有 %2 个数值，是一条记录被截下的一段</source>
        <translation>%1 holds only %2 values: a piece cut from a record</translation>
    </message>
    <message>
        <source>%1的记录号 %2 不大于前面行的记录号</source>
        <translation>%1: record number %2 is not above the one of the line before</translation>
    </message>
    <message>
        <source>此后</source>
        <translation>after it</translation>
    </message>
    <message>
        <source>从这一行起</source>
        <translation>from this line on</translation>
    </message>
    <message>
        <source>%1；%2。%3的 %4 条记录在记录仪中是第几条，文件说不清，没有导入</source>
        <translation>%1; %2. The file cannot tell which records of the recorder the %4 records %3 are, so they were not imported</translation>
    </message>
    <message>
        <source>键“%1”出现了两次</source>
        <translation>the key &quot;%1&quot; is given twice</translation>
    </message>
</context>
<context>
    <name>ArchivedDownload</name>
    <message>
        <source>设备 %1 三次都没有回复记录条数（读条数）。</source>
        <translation>Device %1 did not answer the record count (Read count) in three tries.</translation>
    </message>
    <message>
        <source>设备 %1 报告的记录条数 %2 无法读取：最多能读 %3 条。</source>
        <translation>The record count %2 that device %1 reports cannot be read: at most %3 records can be.</translation>
    </message>
    <message>
        <source>记录条数 %1 少于档案中已有的 %2 条</source>
        <translation>the record count %1 is below the %2 records the archive holds</translation>
    </message>
    <message>
        <source>记录仪的第 %1 条记录与档案中的不同</source>
        <translation>the recorder&apos;s record %1 differs from the archive&apos;s</translation>
    </message>
    <message>
        <source>记录仪已清除过记录（%1）：从第 1 条开始新的一段（档案中的第 %2 段）。</source>
        <translation>The recorder&apos;s records were cleared (%1): a new series starts from record 1 (series %2 in the archive).</translation>
    </message>
    <message>
        <source>存入档案：记录仪“%1”第 %2 段，新增 %3 条，档案中到第 %4 条。</source>
        <translation>Stored in the archive: recorder &quot;%1&quot;, series %2, %3 new records, the archive now up to record %4.</translation>
    </message>
    <message>
        <source>另有 %1 条档案中已有。</source>
        <translation>%1 more were in the archive already.</translation>
    </message>
    <message>
        <source>档案只存到第 %1 条：第 %2 条没有读到，之后的记录未存入档案；下次“读取新记录”从第 %2 条读起。</source>
        <translation>The archive holds records up to %1 only: record %2 was not read, and the records after it were not stored; the next &quot;Read new records&quot; reads on from record %2.</translation>
    </message>
    <message>
        <source>记录没有全部存入档案：%1。</source>
        <translation>Not every record was stored in the archive: %1.</translation>
    </message>
    <message>
        <source>线上记录仪的第 1 条记录与档案 %1 中“%2”的第 1 条记录不同，也不像是清除后的新记录：它可能是另一台记录仪。</source>
        <translation>Record 1 of the recorder on the line differs from record 1 of &quot;%2&quot; in the archive %1, and does not look like a new record after a clear either: it may be another recorder.</translation>
    </message>
    <message>
        <source>档案中它的设备地址是 %1。</source>
        <translation>In the archive its device address is %1.</translation>
    </message>
    <message>
        <source>档案中它的记录间隔是 %1。</source>
        <translation>In the archive its record interval is %1.</translation>
    </message>
    <message>
        <source>没有新记录：档案中已有记录仪“%1”的全部 %2 条记录。</source>
        <translation>No new records: the archive already holds all %2 records of recorder &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>第 %1 条记录三次都没有读到，无法判断记录仪是否清除过记录；没有读取新记录。</source>
        <translation>Record %1 was not read in three tries, so whether the recorder was cleared cannot be told; no new records were read.</translation>
    </message>
    <message>
        <source>记录没有存入档案。</source>
        <translation>The records were not stored in the archive.</translation>
    </message>
    <message>
        <source>没有读取新记录：%1。</source>
        <translation>No new records were read: %1.</translation>
    </message>
    <message>
        <source>%1%2</source>
        <comment>one sentence after another</comment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>BoxNumber</name>
    <message>
        <source>“%1”是空的，须填一个数。</source>
        <translation>&quot;%1&quot; is empty: enter a number.</translation>
    </message>
    <message>
        <source>“%1”中的“%2”不是数字。</source>
        <translation>&quot;%2&quot; in &quot;%1&quot; is not a number.</translation>
    </message>
    <message>
        <source>“%1”须在 %2 到 %3 之间，现为 %4。</source>
        <translation>&quot;%1&quot; must be from %2 to %3; it is %4.</translation>
    </message>
</context>
<context>
    <name>BrokerClient</name>
    <message>
        <source>代理服务器不支持这个 MQTT 版本</source>
        <translation>the broker does not support this MQTT version</translation>
    </message>
    <message>
        <source>代理服务器不接受这个客户端标识</source>
        <translation>the broker does not accept this client id</translation>
    </message>
    <message>
        <source>代理服务器暂时不可用</source>
        <translation>the broker is unavailable for now</translation>
    </message>
    <message>
        <source>用户名或密码不对</source>
        <translation>wrong user name or password</translation>
    </message>
    <message>
        <source>用户名或密码不对，或这个用户没有权限</source>
        <translation>wrong user name or password, or the user is not authorised</translation>
    </message>
    <message>
        <source>MQTT 客户端不能建立</source>
        <translation>the MQTT client cannot be made</translation>
    </message>
    <message>
        <source>CA 证书文件“%1”不能用：%2</source>
        <translation>the CA certificate file &quot;%1&quot; cannot be used: %2</translation>
    </message>
    <message>
        <source>%1 秒内没有回应</source>
        <translation>no answer within %1 s</translation>
    </message>
</context>
<context>
    <name>ChartCommand</name>
    <message>
        <source>把文本导出文件（“导出数据为记事本TXT”或 download --txt 写的）中的记录按各自的日期
画成曲线图，存为 PNG 图片，与窗口“记录曲线”保存的图片相同。不需要显示器。</source>
        <translation>Draws the records of a text export (from the record page&apos;s TXT export or download --txt)
over their own dates and saves the chart as a PNG picture, the same picture the window&apos;s
record chart saves. Needs no display.</translation>
    </message>
    <message>
        <source>图片文件，整体写入</source>
        <translation>the picture, written whole</translation>
    </message>
    <message>
        <source>只画这些测点（1 到 %1，逗号分隔；默认全部）</source>
        <translation>draw only these points (1 to %1, comma-separated; all by default)</translation>
    </message>
    <message>
        <source>图片宽度（默认 1200）</source>
        <translation>picture width (default 1200)</translation>
    </message>
    <message>
        <source>图片高度（默认 600）</source>
        <translation>picture height (default 600)</translation>
    </message>
    <message>
        <source>文件中损坏的行被跳过，并在标准错误上逐行说明。
例：recorder-cli chart /srv/recorder/2026-12-05.txt --png /tmp/records.png --points 1,2
</source>
        <translation>Damaged lines of the file are skipped, each named on standard error.
Example: recorder-cli chart /srv/recorder/2026-12-05.txt --png /tmp/records.png --points 1,2
</translation>
    </message>
    <message>
        <source>文件读不出或其中没有记录，或图片无法写出</source>
        <translation>the file cannot be read or holds no record, or the picture cannot be written</translation>
    </message>
    <message>
        <source>--points 的“%1”不是 1 到 %2 之间的测点号。</source>
        <translation>&quot;%1&quot; in --points is not a point from 1 to %2.</translation>
    </message>
    <message>
        <source>--points 中测点 %1 给了两次。</source>
        <translation>--points names point %1 twice.</translation>
    </message>
    <message>
        <source>chart 需要一个文本导出文件 FILE.txt。</source>
        <translation>chart needs a text export FILE.txt.</translation>
    </message>
    <message>
        <source>chart 需要 --png OUT.png。</source>
        <translation>chart needs --png OUT.png.</translation>
    </message>
    <message>
        <source>“%1”跳过%2</source>
        <translation>&quot;%1&quot;: %2, skipped</translation>
    </message>
    <message>
        <source>“%1”另有 %2 处跳过</source>
        <translation>&quot;%1&quot;: %2 more skipped</translation>
    </message>
    <message>
        <source>“%1”里没有可以画的记录。</source>
        <translation>&quot;%1&quot; holds no record to draw.</translation>
    </message>
    <message>
        <source>记录曲线 — %1</source>
        <translation>Record chart — %1</translation>
    </message>
    <message>
        <source>图片没有生成。</source>
        <translation>The picture was not made.</translation>
    </message>
    <message>
        <source>“%1”没有写成：%2</source>
        <translation>&quot;%1&quot; was not written: %2</translation>
    </message>
    <message>
        <source>%1 条记录，%2 个测点，已画到 %3
</source>
        <translation>Drawn to %3: records %1, points %2
</translation>
    </message>
</context>
<context>
    <name>CliProgram</name>
    <message>
        <source>用法：recorder-cli &lt;命令&gt; [选项]

记录仪的命令行工具，供定时任务和管理员使用。命令：
</source>
        <translation>Usage: recorder-cli &lt;command&gt; [options]

The recorder&apos;s command line, for scheduled jobs and administrators. Commands:
</translation>
    </message>
    <message>
        <source>
每个命令的说明：recorder-cli &lt;命令&gt; --help
版本：recorder-cli --version

</source>
        <translation>
Help on a command: recorder-cli &lt;command&gt; --help
Version: recorder-cli --version

</translation>
    </message>
    <message>
        <source>download：下载结束时缺少部分记录；profile：记录仪的设置与配置文件仍有不同；archive import：有损坏的行被跳过</source>
        <translation>download: records missing at the end; profile: the recorder still differs from the profile; archive import: damaged lines skipped</translation>
    </message>
    <message>
        <source>--folder 的目录名是空的。</source>
        <translation>The folder name of --folder is empty.</translation>
    </message>
    <message>
        <source>没有命令“%1”。
</source>
        <translation>There is no command &quot;%1&quot;.
</translation>
    </message>
</context>
<context>
    <name>ClockCommand</name>
    <message>
        <source>设备 %1 没有回复时钟。</source>
        <translation>Station %1 did not answer the clock read.</translation>
    </message>
    <message>
        <source>设备 %1 的时钟回复不完整或校验不对：%2</source>
        <translation>The clock reply of station %1 was incomplete or failed its CRC: %2</translation>
    </message>
    <message>
        <source>设备 %1 没有确认时钟的提交（线圈 8），设备时钟可能没有改变。</source>
        <translation>Station %1 did not confirm the clock commit (coil 8); its clock may not have changed.</translation>
    </message>
    <message>
        <source>设备 %1 的时钟已设为 %2
</source>
        <translation>The clock of station %1 is set to %2
</translation>
    </message>
    <message>
        <source>--show 读出记录仪的时钟（如 2026-12-26 14:05:09）；--set-now 把电脑的时钟写入
记录仪，与窗口的“写入电脑时钟”相同：写入的是提交（线圈 8）那一刻的时间，
四个寄存器都得到确认后才提交。</source>
        <translation>--show reads the recorder&apos;s clock (such as 2026-12-26 14:05:09); --set-now writes the
computer&apos;s clock into the recorder as the window does: the time of the commit (coil 8) is
written, and the commit is sent only once all four registers are confirmed.</translation>
    </message>
    <message>
        <source>读时钟</source>
        <translation>read the clock</translation>
    </message>
    <message>
        <source>写入电脑时钟（约 6 秒）</source>
        <translation>write the computer&apos;s clock (about 6 s)</translation>
    </message>
    <message>
        <source>clock 需要 --show 或 --set-now 中的一个。</source>
        <translation>clock needs one of --show and --set-now.</translation>
    </message>
</context>
<context>
    <name>CollectCommand</name>
    <message>
        <source>%1 collect：%2
</source>
        <translation>%1 collect: %2
</translation>
    </message>
    <message>
        <source>采集服务：按采集文件（JSON）同时读取每条线路上的各台记录仪，把实时值和每条记录发布
到 MQTT 代理服务器，直到收到 SIGTERM。每条记录只在代理确认后才算发出，已确认的位置
和等待发送的记录保存在采集目录中，重启后从那里继续。</source>
        <translation>The collector service: reads the recorders of every line in the collector file (JSON) at
once and publishes their live values and each record to an MQTT broker, until SIGTERM. A
record counts as sent only once the broker acknowledges it; the position acknowledged and
the records waiting are kept in the state folder, and a restart goes on from there.</translation>
    </message>
    <message>
        <source>采集文件，运行服务</source>
        <translation>the collector file; runs the service</translation>
    </message>
    <message>
        <source>只检查采集文件和密码文件，然后退出</source>
        <translation>only check the collector file and the password file, then end</translation>
    </message>
    <message>
        <source>代理服务器的密码只从 broker.passwordFile 指定的文件读取（第一行），该文件只能由
运行服务的用户读写（chmod 600），否则拒绝启动；密码不会出现在日志里。
每个事件在标准错误写一行。文件的格式、主题和消息内容见 README。
</source>
        <translation>The broker&apos;s password is read only from the file broker.passwordFile names (its first
line), which only the service&apos;s user may read and write (chmod 600), else the start is
refused; the password never appears in the log.
Each event is a line on standard error. The file&apos;s format, the topics and the payloads are
in the README.
</translation>
    </message>
    <message>
        <source>服务不能启动，或运行中出了不能继续的错误</source>
        <translation>the service cannot start, or met an error it cannot go on after</translation>
    </message>
    <message>
        <source>用法错误，或采集文件、密码文件不能使用</source>
        <translation>bad usage, or the collector file or the password file cannot be used</translation>
    </message>
    <message>
        <source>collect 需要 --file FILE 或 --check FILE（只选一个）。</source>
        <translation>collect needs --file FILE or --check FILE (one of them).</translation>
    </message>
    <message>
        <source>采集文件名是空的。</source>
        <translation>The name of the collector file is empty.</translation>
    </message>
    <message>
        <source>采集文件“%1”正确：%2 条线路，%3 台记录仪，代理服务器 %4:%5。
</source>
        <translation>The collector file &quot;%1&quot; is right: lines %2, recorders %3, broker %4:%5.
</translation>
    </message>
    <message>
        <source>收到信号 %1，结束</source>
        <translation>signal %1 received, ending</translation>
    </message>
    <message>
        <source>已启动：%1 条线路，状态目录 %2</source>
        <translation>started: lines %1, state folder %2</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>限值文件“%1”正确：%2 台记录仪的报警限值。
</source>
        <translation>Limits file “%1” is correct: alarm limits of %2 recorders.
</translation>
    </message>
    <message>
        <source>记录档案：%1
</source>
        <translation>Records archive: %1
</translation>
    </message>
    <message>
        <source>archive：%1</source>
        <translation>archive: %1</translation>
    </message>
</context>
<context>
    <name>Collector</name>
    <message>
        <source>采集目录“%1”不能建立</source>
        <translation>The state folder &quot;%1&quot; cannot be made</translation>
    </message>
    <message>
        <source>采集目录“%1”正由另一个采集服务使用（进程 %2）</source>
        <translation>Another collector uses the state folder &quot;%1&quot; (process %2)</translation>
    </message>
    <message>
        <source>采集目录“%1”中的“%2”不能建立</source>
        <translation>&quot;%2&quot; cannot be made in the state folder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>线路 %1 设备 %2：%3；没有使用，留在原处，其中的记录从记录仪再读</source>
        <translation>line %1 station %2: %3; not used, left where it is, its records read again from the recorder</translation>
    </message>
    <message>
        <source>线路 %1 设备 %2：上次留下 %3 条记录等待发送</source>
        <translation>line %1 station %2: records waiting from the last run: %3</translation>
    </message>
    <message>
        <source>代理服务器 %1:%2 %3 秒内没有连上（%4）：继续重试，读取照常进行</source>
        <translation>broker %1:%2 not reached within %3 s (%4): still trying, the reading goes on</translation>
    </message>
    <message>
        <source>代理服务器断开（%1）：读取照常进行，记录在采集目录中等待，稍后重连</source>
        <translation>broker disconnected (%1): the reading goes on, the records wait in the state folder, reconnecting later</translation>
    </message>
    <message>
        <source>代理服务器 %1:%2 拒绝连接（代码 %3）：%4</source>
        <translation>broker %1:%2 refused the connection (code %3): %4</translation>
    </message>
    <message>
        <source>连接代理服务器 %1:%2（客户端 %3%4%5）</source>
        <translation>connecting to broker %1:%2 (client %3%4%5)</translation>
    </message>
    <message>
        <source>，用户 %1</source>
        <comment>after the client id</comment>
        <translation>, user %1</translation>
    </message>
    <message>
        <source>，TLS</source>
        <comment>after the client id</comment>
        <translation>, TLS</translation>
    </message>
    <message>
        <source>已连接代理服务器 %1:%2</source>
        <translation>connected to broker %1:%2</translation>
    </message>
    <message>
        <source>线路 %1 设备 %2：%3。采集目录恢复可写之前不再逐次报告</source>
        <translation>line %1 station %2: %3. No more of these until the state folder can be written again</translation>
    </message>
    <message>
        <source>采集目录又能写入了：其间 %1 次写入没有成功</source>
        <translation>the state folder can be written again: writes that failed meanwhile: %1</translation>
    </message>
    <message>
        <source>记录没有发出：%1</source>
        <translation>record not sent: %1</translation>
    </message>
</context>
<context>
    <name>CollectorAlarms</name>
    <message>
        <source>改名为“%1”留作查看</source>
        <translation>renamed “%1” to be looked at</translation>
    </message>
    <message>
        <source>下一次报警或恢复时被替换</source>
        <translation>replaced at the next raise or clear</translation>
    </message>
    <message>
        <source>线路 %1：“%2”：%3；没有使用，%4，各测点的报警状态从读数重新判断</source>
        <translation>Line %1: “%2”: %3; not used, %4; every point&apos;s alarm state is judged again from its readings</translation>
    </message>
    <message>
        <source>线路 %1：上次停止时有 %2 个报警，继续保持，直到读数清除它们</source>
        <translation>Line %1: %2 alarms stood when the collector stopped; they stand until readings clear them</translation>
    </message>
    <message>
        <source>线路 %1：“%2”：%3；没有使用，%4</source>
        <translation>Line %1: “%2”: %3; not used, %4</translation>
    </message>
    <message>
        <source>等待发送的报警事件已有 %1 条（上限）：最早的不再等待</source>
        <translation>%1 alarm events are waiting to be sent (the limit): the oldest no longer wait</translation>
    </message>
    <message>
        <source>%1 条报警事件等待过久，没有发出</source>
        <translation>%1 alarm events waited too long and were not sent</translation>
    </message>
    <message>
        <source>报警状态没有写进“%1”：%2。每 %3 秒重试，恢复之前不再逐次报告</source>
        <translation>The alarm state was not written to “%1”: %2. Tried again every %3 s, not reported again until it succeeds</translation>
    </message>
    <message>
        <source>报警状态又能写进采集目录了</source>
        <translation>The alarm state can be written to the state folder again</translation>
    </message>
    <message>
        <source>线路 %1 设备 %2</source>
        <translation>Line %1 station %2</translation>
    </message>
    <message>
        <source>线路 %1 设备 %2 测点 %3</source>
        <translation>Line %1 station %2 point %3</translation>
    </message>
    <message>
        <source>%1 报警：%2</source>
        <translation>%1 alarm: %2</translation>
    </message>
    <message>
        <source>%1 恢复：%2</source>
        <translation>%1 cleared: %2</translation>
    </message>
</context>
<context>
    <name>CollectorArchive</name>
    <message>
        <source>记录也存入档案 %1</source>
        <translation>Records go into the archive %1 too</translation>
    </message>
    <message>
        <source>记录暂时存不进档案（%1）：记录照常发布，在内存中等待档案，稍后重试</source>
        <translation>Records cannot be stored in the archive for now (%1): they are published as usual and wait in memory for the archive, tried again later</translation>
    </message>
    <message>
        <source>记录又能存入档案了；其间 %1 条等待的记录超出上限，没有存入</source>
        <translation>Records can be stored in the archive again; meanwhile %1 waiting records were beyond the bound and were not stored</translation>
    </message>
    <message>
        <source>记录又能存入档案了</source>
        <translation>Records can be stored in the archive again</translation>
    </message>
    <message>
        <source>记录仪 %1：%2。这一段的记录不存入档案；用 recorder-cli download --recorder %1 可以补齐</source>
        <translation>Recorder %1: %2. The records of this series are not stored in the archive; recorder-cli download --recorder %1 fills them in</translation>
    </message>
</context>
<context>
    <name>CollectorFile</name>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>没有这个键“%1”（可用：%2）</source>
        <translation>no such key &quot;%1&quot; (known keys: %2)</translation>
    </message>
    <message>
        <source>应为 %1 到 %2 的整数</source>
        <translation>must be a whole number from %1 to %2</translation>
    </message>
    <message>
        <source>应为带引号的文字</source>
        <translation>must be a quoted text</translation>
    </message>
    <message>
        <source>应为 true 或 false</source>
        <translation>must be true or false</translation>
    </message>
    <message>
        <source>应为至少一条线路的列表</source>
        <translation>must be a list of at least one line</translation>
    </message>
    <message>
        <source>应为对象 {…}</source>
        <translation>must be an object {…}</translation>
    </message>
    <message>
        <source>“%1”：只能用字母、数字、- 和 _（1 到 64 个）</source>
        <translation>&quot;%1&quot;: letters, digits, - and _ only (1 to 64 of them)</translation>
    </message>
    <message>
        <source>“%1”已被另一条线路使用</source>
        <translation>&quot;%1&quot; is taken by another line</translation>
    </message>
    <message>
        <source>“%1”含有控制字符（如换行）</source>
        <translation>&quot;%1&quot; holds a control character (such as a line break)</translation>
    </message>
    <message>
        <source>缺少串口设备或网关（tcp://主机:端口）</source>
        <translation>a serial device or a gateway (tcp://host:port) is missing</translation>
    </message>
    <message>
        <source>“%1”：网关只能是 tcp:// 或 mbtcp://</source>
        <translation>&quot;%1&quot;: a gateway is tcp:// or mbtcp:// only</translation>
    </message>
    <message>
        <source>“%1”：%2（网关应写成 tcp://主机:端口）</source>
        <translation>&quot;%1&quot;: %2 (write a gateway as tcp://host:port)</translation>
    </message>
    <message>
        <source>“%1”已是另一条线路“%2”的设备：一条线路只能有一个主站</source>
        <translation>&quot;%1&quot; is the device of the line &quot;%2&quot; already: a line has one master only</translation>
    </message>
    <message>
        <source>%1：记录仪只用 4800、9600、14400、19200 或 38400</source>
        <translation>%1: the recorder runs at 4800, 9600, 14400, 19200 or 38400 only</translation>
    </message>
    <message>
        <source>应为至少一个设备地址的列表</source>
        <translation>must be a list of at least one station</translation>
    </message>
    <message>
        <source>设备地址应为 1 到 247 的整数</source>
        <translation>a station must be a whole number from 1 to 247</translation>
    </message>
    <message>
        <source>设备地址 %1 重复</source>
        <translation>station %1 given twice</translation>
    </message>
    <message>
        <source>缺少代理服务器的设置 {&quot;host&quot;: …}</source>
        <translation>the broker&apos;s settings {&quot;host&quot;: …} are missing</translation>
    </message>
    <message>
        <source>主机名是空的</source>
        <translation>the host name is empty</translation>
    </message>
    <message>
        <source>客户端标识是空的或太长</source>
        <translation>the client id is empty or too long</translation>
    </message>
    <message>
        <source>有密码文件却没有 user</source>
        <translation>a password file but no user</translation>
    </message>
    <message>
        <source>tls 为 true 时需要 CA 证书文件</source>
        <translation>tls true needs a CA certificate file</translation>
    </message>
    <message>
        <source>CA 证书文件“%1”不存在或不能读取</source>
        <translation>the CA certificate file &quot;%1&quot; does not exist or cannot be read</translation>
    </message>
    <message>
        <source>第 %1 行（第 %2 个字节）：不是正确的 JSON：%3</source>
        <translation>line %1 (byte %2): not valid JSON: %3</translation>
    </message>
    <message>
        <source>文件应为一个 JSON 对象 {…}</source>
        <translation>the file must be one JSON object {…}</translation>
    </message>
    <message>
        <source>这个键写了两次：只能有一个</source>
        <translation>this key is given twice: it may be given once only</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>file</translation>
    </message>
    <message>
        <source>“%1”：不能为空，不能含 + 或 # 或控制字符，不能以 / 开头或结尾</source>
        <translation>&quot;%1&quot;: must not be empty, hold + or # or a control character, or start or end with /</translation>
    </message>
    <message>
        <source>是空的：请写采集目录，或去掉这个键（默认 collector-state）</source>
        <translation>is empty: name the state folder, or leave the key out (collector-state by default)</translation>
    </message>
    <message>
        <source>采集文件“%1”不能打开：%2</source>
        <translation>The collector file &quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>采集文件“%1”太大（超过 1 MB）</source>
        <translation>The collector file &quot;%1&quot; is too large (over 1 MB)</translation>
    </message>
    <message>
        <source>采集文件“%1”有错：
%2</source>
        <translation>The collector file &quot;%1&quot; has errors:
%2</translation>
    </message>
    <message>
        <source>密码文件“%1”不存在或不是普通文件</source>
        <translation>The password file &quot;%1&quot; does not exist or is not a regular file</translation>
    </message>
    <message>
        <source>密码文件“%1”的权限是 %2：同组或其他用户也能读写，拒绝使用；请执行 chmod 600 &quot;%1&quot;</source>
        <translation>The password file &quot;%1&quot; has mode %2: its group or others may read or write it, so it is refused; run chmod 600 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>密码文件“%1”不属于运行采集服务的用户，拒绝使用</source>
        <translation>The password file &quot;%1&quot; does not belong to the collector&apos;s user, so it is refused</translation>
    </message>
    <message>
        <source>密码文件“%1”不能读取：%2</source>
        <translation>The password file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>密码文件“%1”的第一行是空的</source>
        <translation>The first line of the password file &quot;%1&quot; is empty</translation>
    </message>
    <message>
        <source>是空的：请写限值文件，或去掉这个键（不判断报警）</source>
        <translation>is empty: name a limits file, or leave the key out (no alarms)</translation>
    </message>
    <message>
        <source>限值文件“%1”：%2</source>
        <translation>Limits file “%1”: %2</translation>
    </message>
    <message>
        <source>档案设置文件“%1”不能打开：%2</source>
        <translation>The archive settings file &quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>应为档案设置文件的名字，或档案设置 {…}</source>
        <translation>should be the name of an archive settings file, or archive settings {…}</translation>
    </message>
    <message>
        <source>archive（%1）</source>
        <translation>archive (%1)</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--%1 的值“%2”不是 %3 到 %4 之间的整数。</source>
        <translation>The value &quot;%2&quot; of --%1 is not a whole number from %3 to %4.</translation>
    </message>
    <message>
        <source>%1 不认识参数“%2”。</source>
        <translation>%1 does not know the argument &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1 没有选项 --%2。</source>
        <translation>%1 has no option --%2.</translation>
    </message>
    <message>
        <source>选项 --%1 只能给一次。</source>
        <translation>The option --%1 may be given only once.</translation>
    </message>
    <message>
        <source>选项 --%1 不带值。</source>
        <translation>The option --%1 takes no value.</translation>
    </message>
    <message>
        <source>选项 --%1 需要一个值（%2）。</source>
        <translation>The option --%1 needs a value (%2).</translation>
    </message>
    <message>
        <source>用法：recorder-cli </source>
        <translation>Usage: recorder-cli </translation>
    </message>
    <message>
        <source>
选项：
</source>
        <translation>
Options:
</translation>
    </message>
    <message>
        <source>显示本说明</source>
        <translation>show this help</translation>
    </message>
</context>
<context>
    <name>CommandPanel</name>
    <message>
        <source>命令状态</source>
        <translation>Command status</translation>
    </message>
    <message>
        <source>通讯监视</source>
        <translation>Traffic monitor</translation>
    </message>
    <message>
        <source>发送命令</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>响应命令</source>
        <translation>Reply</translation>
    </message>
</context>
<context>
    <name>Companion</name>
    <message>
        <source>System Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>DownloadCommand</name>
    <message>
        <source>读取记录</source>
        <translation>Reading records</translation>
    </message>
    <message>
        <source>剩余 %1</source>
        <translation>%1 left</translation>
    </message>
    <message>
        <source>没有读到记录，没有写出文件（%1）</source>
        <translation>No records read, no file written (%1)</translation>
    </message>
    <message>
        <source>文本文件没有写出：%1</source>
        <translation>The text file was not written: %1</translation>
    </message>
    <message>
        <source>工作簿没有写出：%1</source>
        <translation>The workbook was not written: %1</translation>
    </message>
    <message>
        <source>读条数，再逐条读取全部记录（回复检查、重试和缺失记录的报告与窗口相同），然后写出
与窗口导出格式相同的文本文件和/或 Excel 97-2003 工作簿。文件整体写出：先写临时
文件再改名，已有的同名文件被替换。缺少记录时，已读到的记录照常写出，退出码为 5；
记录都已读到、但记录仪的应答晚于等待时间时，退出码为 4。</source>
        <translation>Reads the record count, then every record one by one (the reply checks, the retries and the
report of missing records as in the window), and writes a text file and/or an Excel 97-2003
workbook as the window exports them. Each file is written whole: a temporary first, then
renamed, replacing a file of that name. With records missing, the records read are written
all the same and the exit code is 5; with every record read but the recorder answering later
than the wait, it is 4.</translation>
    </message>
    <message>
        <source>回复完整即结束每次请求（固定等待变为时限）</source>
        <translation>end each request on a whole reply (the fixed wait becomes the limit)</translation>
    </message>
    <message>
        <source>文本导出文件（“导出数据为记事本TXT”的格式）</source>
        <translation>text export file (as the record page&apos;s TXT export writes it)</translation>
    </message>
    <message>
        <source>工作簿文件（“导出数据为EXCEL表格”的格式）</source>
        <translation>workbook (as the record page&apos;s Excel export writes it)</translation>
    </message>
    <message>
        <source>输出文件在读取记录之前先检查能否写出。进度写到标准错误：终端上
是进度条和剩余时间，否则每读完约十分之一写一行。
</source>
        <translation>The output files are checked before any record is read. Progress goes to standard error: a bar
with the time left on a terminal, else a line about every tenth of the way.
</translation>
    </message>
    <message>
        <source>下载结束时缺少部分记录（已读到的记录照常写出）</source>
        <translation>records missing at the end (the records read are written all the same)</translation>
    </message>
    <message>
        <source>--%1 的文件名是空的。</source>
        <translation>The file name of --%1 is empty.</translation>
    </message>
    <message>
        <source>--txt 和 --xls 是同一个文件“%1”，请给两个不同的文件名。</source>
        <translation>--txt and --xls name the same file &quot;%1&quot;: give two different names.</translation>
    </message>
    <message>
        <source>--%1 的文件不能写出，没有读取记录：%2</source>
        <translation>The file of --%1 cannot be written, so no record was read: %2</translation>
    </message>
    <message>
        <source>写出的文件中</source>
        <translation>in the files written</translation>
    </message>
    <message>
        <source>设备 %1 共有 %2 条记录，读到 %3 条，重试 %4 次。</source>
        <translation>Station %1: records stored %2, read %3, retries %4.</translation>
    </message>
    <message>
        <source>设备 %1 的 %2 条记录中有 %3 个超出限值的时段。</source>
        <translation>%2 records of station %1 hold %3 periods outside the limits.</translation>
    </message>
    <message>
        <source>报警限值文件：在标准输出列出各测点超出限值的时段</source>
        <translation>alarm limits file: list on standard output the periods each point was outside its limits</translation>
    </message>
    <message>
        <source>--limits 的时段每段一行，以制表符分隔：测点、超上限/超下限/缺传感器、限值、
超出最多的值、第一条超限记录的编号和日期、报警记录的编号和日期、恢复记录的
编号和日期（到最后一条仍超限时为 -）。限值文件有错时不读记录，退出码为 1。
</source>
        <translation>--limits prints one period a line, tab-separated: point, the kind (above the high, below
the low or no sensor, in the program&apos;s own words whatever the language), the limit, the
value furthest beyond it, then number and date of the first record outside, of the record
that raised the alarm and of the record that cleared it (- while still outside at the last
record). A limits file with a fault reads no record; exit code 1.
</translation>
    </message>
    <message>
        <source>限值文件“%1”不能使用，没有读取记录：
%2</source>
        <translation>Limits file “%1” cannot be used, no record was read:
%2</translation>
    </message>
    <message>
        <source>限值文件“%1”中没有设备 %2 的限值，没有读取记录。</source>
        <translation>Limits file “%1” holds no limits for station %2, no record was read.</translation>
    </message>
    <message>
        <source>只读档案中还没有的记录（需要 --recorder）</source>
        <translation>read only the records the archive lacks (needs --recorder)</translation>
    </message>
    <message>
        <source>记录仪的名字：读到的记录按这个名字存入记录档案</source>
        <translation>the recorder&apos;s name: the records read are stored in the records archive under it</translation>
    </message>
    <message>
        <source>给了 --recorder，读到的记录存入程序目录的记录档案（archive.json 指定的 SQLite 文件或
PostgreSQL 数据库，默认是 archive.sqlite），每条记录只存一次；--txt 和 --xls 可以不给。
--new 先读条数，再把档案中最后一条（第 N 条）向记录仪重读一次：相同就只读第 N+1 条到
最后一条；不同、或条数少于 N，说明记录仪清除过记录，从第 1 条起存为新的一段。
记录仪的第 1 条记录与档案中同名记录仪的不同（另一台记录仪）时，不存入档案，退出码 7。
</source>
        <translation>With --recorder the records read go into the records archive of the program folder (the SQLite file or
PostgreSQL database archive.json names, archive.sqlite by default), each record once; --txt and --xls may
then be left out. --new reads the count, then reads the archive&apos;s last record (number N) from the recorder
once more: when it is the same, only records N+1 to the last are read; when it differs, or the count is
below N, the recorder was cleared and a new series is stored from record 1.
When the recorder&apos;s record 1 differs from that of the recorder of the name in the archive (another
recorder), nothing is stored and the exit code is 7.
</translation>
    </message>
    <message>
        <source>没有读取记录：%1。</source>
        <translation>No records were read: %1.</translation>
    </message>
    <message>
        <source>读到的记录没有存入档案。是另一台记录仪就换一个 --recorder 的名字；确是同一台，请先用 recorder-cli archive list 看档案中的记录。</source>
        <translation>The records read were not stored in the archive. If this is another recorder, give another --recorder name; if it is the same one, look at the archive&apos;s records with recorder-cli archive list first.</translation>
    </message>
    <message>
        <source>没有读取记录，档案未改动。是另一台记录仪就换一个 --recorder 的名字；确是同一台，请先用 recorder-cli archive list 看档案中的记录。</source>
        <translation>No records were read and the archive is unchanged. If this is another recorder, give another --recorder name; if it is the same one, look at the archive&apos;s records with recorder-cli archive list first.</translation>
    </message>
    <message>
        <source>download --new 需要 --recorder NAME：档案按名字记着读到了哪一条。</source>
        <translation>download --new needs --recorder NAME: the archive keeps by name how far the records were read.</translation>
    </message>
    <message>
        <source>--recorder 的名字是空的。</source>
        <translation>The name of --recorder is empty.</translation>
    </message>
    <message>
        <source>download 需要 --txt FILE、--xls FILE 或 --limits FILE（可以同时给），或 --recorder NAME。</source>
        <translation>download needs --txt FILE, --xls FILE or --limits FILE (or several of them), or --recorder NAME.</translation>
    </message>
    <message>
        <source>设备 %1 共有 %2 条记录，读了第 %3 至 %4 条，读到 %5 条，重试 %6 次。</source>
        <translation>Station %1: records stored %2, read records %3 to %4, read %5, retries %6.</translation>
    </message>
</context>
<context>
    <name>ExitCode</name>
    <message>
        <source>成功</source>
        <translation>success</translation>
    </message>
    <message>
        <source>其他错误（例如文件无法写入）</source>
        <translation>any other error (a file that cannot be written, say)</translation>
    </message>
    <message>
        <source>用法错误（未知的命令或选项、不是数字的值、缺少默认设置）</source>
        <translation>bad usage (an unknown command or option, a value that is no number, no default settings)</translation>
    </message>
    <message>
        <source>串口无法打开或中途断开</source>
        <translation>the port did not open, or went away during the work</translation>
    </message>
    <message>
        <source>记录仪没有应答（或没有完整的回复，或应答晚于等待时间）</source>
        <translation>the recorder did not answer (or never with a whole reply, or later than the wait)</translation>
    </message>
    <message>
        <source>记录档案打不开、读不出或写不进（文件损坏、不是档案、版本较新，数据库服务器拒绝登录或连不上）</source>
        <translation>the records archive cannot be opened, read or written (a damaged file, no archive, a newer version, a database server that refuses the login or cannot be reached)</translation>
    </message>
    <message>
        <source>退出码：
</source>
        <translation>Exit codes:
</translation>
    </message>
    <message>
        <source>线上的记录仪不是档案中同名的那一台（第 1 条记录不同）</source>
        <translation>the recorder on the line is not the one of that name in the archive (its record 1 differs)</translation>
    </message>
</context>
<context>
    <name>Export</name>
    <message>
        <source>导出数据为记事本TXT</source>
        <translation>Export as text (TXT)</translation>
    </message>
    <message>
        <source>导出数据为EXCEL表格</source>
        <translation>Export as Excel workbook</translation>
    </message>
    <message>
        <source>文本文件已保存为“%1”，但没有能打开它的文本编辑器。</source>
        <translation>The text file was saved as &quot;%1&quot;, but there is no text editor to open it.</translation>
    </message>
    <message>
        <source>工作簿已保存为“%1”，但没有能打开它的电子表格程序。</source>
        <translation>The workbook was saved as &quot;%1&quot;, but there is no spreadsheet program to open it.</translation>
    </message>
    <message>
        <source>正在处理</source>
        <translation>Processing</translation>
    </message>
    <message>
        <source>系统提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>数据源为空，请先读取记录仪数据!</source>
        <translation>No data to export. Read the recorder&apos;s records first.</translation>
    </message>
    <message>
        <source>EXCEL已打开</source>
        <translation>Excel is already open</translation>
    </message>
    <message>
        <source>记录太多：一个工作表最多放 %1 条记录，这里有 %2 条。
请在“条数”中填较小的数，或导出为记事本TXT。</source>
        <translation>Too many records: a worksheet holds at most %1 records, and there are %2.
Enter a smaller number in &quot;Records&quot;, or export as text (TXT).</translation>
    </message>
    <message>
        <source>%1
导出没有开始。</source>
        <translation>%1
The export did not start.</translation>
    </message>
    <message>
        <source>条数</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>共%1条</source>
        <translation>of %1</translation>
    </message>
    <message>
        <source>无法写入文件“%1”：%2</source>
        <translation>Cannot write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>无法创建文件夹“%1”：同名的文件已存在</source>
        <translation>Cannot make the folder &quot;%1&quot;: a file of that name exists</translation>
    </message>
    <message>
        <source>无法创建</source>
        <translation>it cannot be made</translation>
    </message>
    <message>
        <source>无法创建文件夹“%1”：%2</source>
        <translation>Cannot make the folder &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>ExportCommand</name>
    <message>
        <source>“%1”是要读的文本文件，不能同时写成导出的文件。</source>
        <translation>&quot;%1&quot; is the text file to read; it cannot be an export written as well.</translation>
    </message>
    <message>
        <source>--xls 和 --csv 指向同一个文件“%1”。</source>
        <translation>--xls and --csv name the same file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>把文本导出文件（“导出数据为记事本TXT”或 download --txt 写的）中的记录写成 Excel
97-2003 工作簿，与窗口“导出数据为EXCEL表格”为这些记录写的单元格相同；或写成 CSV。
不需要显示器，也不需要记录仪。</source>
        <translation>Writes the records of a text export (from the record page&apos;s TXT export or download --txt) as
an Excel 97-2003 workbook, cell for cell as the record page&apos;s Excel export writes them, or
as CSV. Needs neither a display nor a recorder.</translation>
    </message>
    <message>
        <source>工作簿文件，整体写入</source>
        <translation>the workbook, written whole</translation>
    </message>
    <message>
        <source>CSV 文件（UTF-8，与工作簿的单元格相同），整体写入</source>
        <translation>the CSV file (UTF-8, the cells of the workbook), written whole</translation>
    </message>
    <message>
        <source>至少给 --xls 和 --csv 中的一个。文件中损坏的行被跳过，并在标准错误上逐行说明；
没有一条记录可导出时不写任何文件。
例：recorder-cli export /srv/recorder/2026-12-05.txt --xls /srv/recorder/2026-12-05.xls
</source>
        <translation>Give at least one of --xls and --csv. Damaged lines of the file are skipped, each named on
standard error; with no record to export, no file is written.
Example: recorder-cli export /srv/recorder/2026-12-05.txt --xls /srv/recorder/2026-12-05.xls
</translation>
    </message>
    <message>
        <source>文件读不出或其中没有记录，或输出文件无法写出</source>
        <translation>the file cannot be read or holds no record, or an output file cannot be written</translation>
    </message>
    <message>
        <source>export 需要一个文本导出文件 FILE.txt。</source>
        <translation>export needs a text export FILE.txt.</translation>
    </message>
    <message>
        <source>--%1 的文件名是空的。</source>
        <translation>The file name of --%1 is empty.</translation>
    </message>
    <message>
        <source>export 需要 --xls OUT.xls 或 --csv OUT.csv。</source>
        <translation>export needs --xls OUT.xls or --csv OUT.csv.</translation>
    </message>
    <message>
        <source>“%1”跳过%2</source>
        <translation>&quot;%1&quot;: %2, skipped</translation>
    </message>
    <message>
        <source>“%1”另有 %2 处跳过</source>
        <translation>&quot;%1&quot;: %2 more skipped</translation>
    </message>
    <message>
        <source>“%1”里没有可以导出的记录，没有写出文件。</source>
        <translation>&quot;%1&quot; holds no record to export; no file was written.</translation>
    </message>
    <message>
        <source>“%1”中有第 %2 条记录：一个工作表最多放 %3 条，没有写出文件。</source>
        <translation>&quot;%1&quot; holds record %2, but a worksheet holds at most %3 records; no file was written.</translation>
    </message>
    <message>
        <source>%1 条记录已写入 %2
</source>
        <translation>Records written to %2: %1
</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>没有这个文件或文件夹</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>没有权限</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>不允许这样操作</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>超出了磁盘配额</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>这是一个文件夹，不是文件</source>
        <translation>a folder, not a file</translation>
    </message>
    <message>
        <source>路径中有一段不是文件夹</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>文件系统是只读的</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>文件已经存在</source>
        <translation>the file exists already</translation>
    </message>
    <message>
        <source>文件名太长</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>本程序打开的文件太多</source>
        <translation>too many open files in this program</translation>
    </message>
    <message>
        <source>系统打开的文件太多</source>
        <translation>too many open files in the system</translation>
    </message>
    <message>
        <source>读写设备时出错（输入/输出错误）</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>文件或设备正被占用</source>
        <translation>file or device busy</translation>
    </message>
    <message>
        <source>文件正被执行，不能写入</source>
        <translation>the file is being run and cannot be written</translation>
    </message>
    <message>
        <source>符号链接太多（可能是循环链接）</source>
        <translation>too many symbolic links (a loop, perhaps)</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>没有这个设备或地址</source>
        <translation>no such device or address</translation>
    </message>
    <message>
        <source>没有这个设备</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>不是串口一类的设备</source>
        <translation>not a serial port or a similar device</translation>
    </message>
    <message>
        <source>不能跨文件系统移动</source>
        <translation>cannot move across file systems</translation>
    </message>
    <message>
        <source>文件夹不是空的</source>
        <translation>folder not empty</translation>
    </message>
    <message>
        <source>参数无效（例如文件名中有不允许的字符）</source>
        <translation>invalid argument (such as a character a file name may not hold)</translation>
    </message>
    <message>
        <source>资源暂时不可用</source>
        <translation>resource temporarily unavailable</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>操作被中断</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>网络文件系统上的文件已失效</source>
        <translation>stale file on a network file system</translation>
    </message>
    <message>
        <source>目标文件已经存在</source>
        <translation>the target file exists already</translation>
    </message>
    <message>
        <source>目标就是这个文件本身</source>
        <translation>the target is the file itself</translation>
    </message>
    <message>
        <source>无法删除原来的文件</source>
        <translation>cannot remove the original file</translation>
    </message>
    <message>
        <source>没有给出文件名</source>
        <translation>no file name given</translation>
    </message>
    <message>
        <source>写入被取消</source>
        <translation>writing cancelled</translation>
    </message>
    <message>
        <source>原因不明</source>
        <translation>reason unknown</translation>
    </message>
    <message>
        <source>系统报告“%1”</source>
        <translation>the system reports &quot;%1&quot;</translation>
    </message>
    <message>
        <source>读取时出错</source>
        <translation>read error</translation>
    </message>
    <message>
        <source>写入时出错</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>系统资源不足（例如磁盘已满）</source>
        <translation>out of system resources (such as disk space)</translation>
    </message>
    <message>
        <source>无法设定权限</source>
        <translation>cannot set the permissions</translation>
    </message>
    <message>
        <source>无法改名</source>
        <translation>cannot rename</translation>
    </message>
    <message>
        <source>无法删除</source>
        <translation>cannot remove</translation>
    </message>
    <message>
        <source>操作被中止</source>
        <translation>aborted</translation>
    </message>
    <message>
        <source>无法打开</source>
        <translation>cannot open</translation>
    </message>
    <message>
        <source>%1（系统报告“%2”）</source>
        <translation>%1 (the system reports &quot;%2&quot;)</translation>
    </message>
</context>
<context>
    <name>FirstPasswordDialog</name>
    <message>
        <source>设定管理员密码</source>
        <translation>Set the administrator password</translation>
    </message>
    <message>
        <source>还没有用户文件 login.set，也没有安装初始密码。
请为用户“admin”设定登录密码：</source>
        <translation>There is no user file login.set yet, and no initial password was installed.
Choose the login password of the user &quot;admin&quot;:</translation>
    </message>
    <message>
        <source>密码(&amp;P):</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>再输一次(&amp;A):</source>
        <translation>&amp;Again:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>密码不能为空。</source>
        <translation>The password must not be empty.</translation>
    </message>
    <message>
        <source>两次输入的密码不一致，请重新输入。</source>
        <translation>The two passwords differ. Please enter them again.</translation>
    </message>
</context>
<context>
    <name>FrontMain</name>
    <message>
        <source>命令库“%1”无法载入：%2</source>
        <translation>The command library &quot;%1&quot; cannot be loaded: %2</translation>
    </message>
    <message>
        <source>找不到命令库 %1（找过 %2）。</source>
        <translation>The command library %1 was not found (looked in %2).</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>HashPasswordCommand</name>
    <message>
        <source>标准输入中没有密码。</source>
        <translation>No password on standard input.</translation>
    </message>
    <message>
        <source>密码（要输入两次）：</source>
        <translation>Password (asked twice): </translation>
    </message>
    <message>
        <source>没有读到密码。</source>
        <translation>No password was read.</translation>
    </message>
    <message>
        <source>再输入一次密码：</source>
        <translation>The password again: </translation>
    </message>
    <message>
        <source>两次输入的密码不一致。</source>
        <translation>The two passwords differ.</translation>
    </message>
    <message>
        <source>从标准输入读取密码（终端上不回显，输入两次），把该用户在 login.set 中的一行
（用户名和密码的加盐散列）写到标准输出。密码不能作为参数给出。</source>
        <translation>Reads a password from standard input (twice, without echo, on a terminal) and writes the
user&apos;s line of login.set (the user name and a salted hash of the password) to standard
output. The password cannot be given as an argument.</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>user name</translation>
    </message>
    <message>
        <source>例：recorder-cli hash-password --user operator &gt;&gt; login.set
    （login.set 最多 101 行；多出的行登录时不读。）
</source>
        <translation>Example: recorder-cli hash-password --user operator &gt;&gt; login.set
    (login.set holds at most 101 lines; the login reads no further.)
</translation>
    </message>
    <message>
        <source>无法计算密码的散列</source>
        <translation>the password hash could not be computed</translation>
    </message>
    <message>
        <source>用法错误，或没有读到密码、两次输入的密码不一致</source>
        <translation>bad usage, or no password read, or the two passwords differ</translation>
    </message>
    <message>
        <source>hash-password 需要 --user NAME。</source>
        <translation>hash-password needs --user NAME.</translation>
    </message>
    <message>
        <source>用户名不能为空。</source>
        <translation>The user name must not be empty.</translation>
    </message>
    <message>
        <source>用户名中不能有换行。</source>
        <translation>The user name must not hold a line break.</translation>
    </message>
    <message>
        <source>密码不能为空。</source>
        <translation>The password must not be empty.</translation>
    </message>
    <message>
        <source>无法计算密码的散列。</source>
        <translation>The password hash could not be computed.</translation>
    </message>
</context>
<context>
    <name>InputFiles</name>
    <message>
        <source>“%1”打不开：%2</source>
        <translation>&quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>“%1”太大，不是记录的文本文件。</source>
        <translation>&quot;%1&quot; is too large to be a text file of records.</translation>
    </message>
    <message>
        <source>“%1”没有读完：%2</source>
        <translation>&quot;%1&quot; was not read to its end: %2</translation>
    </message>
</context>
<context>
    <name>InstallSettings</name>
    <message>
        <source>无法读取 install.set：%1</source>
        <translation>Cannot read install.set: %1</translation>
    </message>
</context>
<context>
    <name>LanguageChoice</name>
    <message>
        <source>界面的语言，下次启动程序时生效</source>
        <translation>Language of the window; takes effect at the next start</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>语言的选择未能保存到 language.set：%1</source>
        <translation>The language could not be saved to language.set: %1</translation>
    </message>
    <message>
        <source>下次启动程序时，界面改用%1。</source>
        <translation>The window will be in %1 from the next start.</translation>
    </message>
</context>
<context>
    <name>LimitsDialog</name>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>报警限值</source>
        <translation>Alarm limits</translation>
    </message>
    <message>
        <source>设备地址</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>通讯中断报警：连续无应答</source>
        <translation>Comms-lost alarm after</translation>
    </message>
    <message>
        <source>不报警</source>
        <translation>no alarm</translation>
    </message>
    <message>
        <source>次</source>
        <translation>requests without a reply</translation>
    </message>
    <message>
        <source>测点</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>数值最多两位小数，如 30 或 -5.5；留空的限值不报警，整行留空的测点不监视。回差：数值回到限值以内这么多才恢复；延时：连续这么多次超限才报警。</source>
        <translation>Values have at most two decimals, such as 30 or -5.5. An empty limit raises no alarm; a point whose row is empty is not watched. Hysteresis: how far back inside the limit a value must come before its alarm clears. Delay: how many reads in a row beyond the limit raise the alarm.</translation>
    </message>
    <message>
        <source>限值文件有误，现在没有启用任何限值；保存会以下表替换它。
</source>
        <translation>The limits file is damaged, so no limits are in use now; saving replaces it with the table below.
</translation>
    </message>
</context>
<context>
    <name>LimitsTable</name>
    <message>
        <source>下限</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>上限</source>
        <translation>High</translation>
    </message>
    <message>
        <source>回差</source>
        <translation>Hysteresis</translation>
    </message>
    <message>
        <source>延时（次）</source>
        <translation>Delay (reads)</translation>
    </message>
    <message>
        <source>通讯中断次数</source>
        <translation>Unanswered requests</translation>
    </message>
</context>
<context>
    <name>LineWorker</name>
    <message>
        <source>设备 %1 的第 %2 条记录读取三次都没有完整的回复</source>
        <translation>station %1: record %2 got no whole reply in three tries</translation>
    </message>
    <message>
        <source>线路 %1：%2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>%1 已打开</source>
        <translation>%1 open</translation>
    </message>
    <message>
        <source>%1 已断开，%2 秒后再打开</source>
        <translation>%1 lost; opening it again in %2 s</translation>
    </message>
    <message>
        <source>设备 %1 没有应答实时读取</source>
        <translation>station %1 did not answer the live read</translation>
    </message>
    <message>
        <source>设备 %1 的实时值回复已舍弃：%2</source>
        <translation>station %1: live values reply dropped: %2</translation>
    </message>
    <message>
        <source>设备 %1 三次都没有回复记录条数</source>
        <translation>station %1 did not answer the record count in three tries</translation>
    </message>
    <message>
        <source>的记录条数从 %1 降到 %2</source>
        <comment>why a series ends</comment>
        <translation>the record count fell from %1 to %2</translation>
    </message>
    <message>
        <source>设备 %1 已有 %2 条记录等待发送（上限）：其余的先留在记录仪里</source>
        <translation>station %1: records waiting to be sent: %2 (the limit); the rest stay in the recorder for now</translation>
    </message>
    <message>
        <source>的第 %1 条记录与上次读到的不同</source>
        <comment>why a series ends</comment>
        <translation>record %1 differs from the one read before</translation>
    </message>
    <message>
        <source>设备 %1 %2：记录已被清除，从第 1 条重新开始（第 %3 轮）</source>
        <translation>station %1: %2, so its records were cleared; starting again from record 1 (series %3)</translation>
    </message>
</context>
<context>
    <name>LinkOptions</name>
    <message>
        <source>，%1</source>
        <comment>the line&apos;s settings after the port</comment>
        <translation>, %1</translation>
    </message>
    <message>
        <source>COM%1（%2）%3</source>
        <translation>COM%1 (%2)%3</translation>
    </message>
    <message>
        <source>网络端口 %1已断开。</source>
        <translation>Network port %1 was disconnected.</translation>
    </message>
    <message>
        <source>串口 %1已断开。</source>
        <translation>Serial port %1 was disconnected.</translation>
    </message>
    <message>
        <source>网络端口 %1 已断开。</source>
        <translation>Network port %1 was disconnected.</translation>
    </message>
    <message>
        <source>串口 %1 已断开。</source>
        <translation>Serial port %1 was disconnected.</translation>
    </message>
    <message>
        <source>--port 和 --baud</source>
        <translation>--port and --baud</translation>
    </message>
    <message>
        <source>没有给出 %1，默认值也读不到：%2</source>
        <translation>%1 not given, and the default cannot be read: %2</translation>
    </message>
    <message>
        <source>--port 的值是空的。</source>
        <translation>The value of --port is empty.</translation>
    </message>
    <message>
        <source>端口号“%1”不在 1 到 255 之间。</source>
        <translation>The port number &quot;%1&quot; is not from 1 to 255.</translation>
    </message>
    <message>
        <source>--port：%1</source>
        <translation>--port: %1</translation>
    </message>
    <message>
        <source>--baud 的值“%1”不是 4800、9600、14400、19200、38400 之一。</source>
        <translation>The value &quot;%1&quot; of --baud is not one of 4800, 9600, 14400, 19200, 38400.</translation>
    </message>
    <message>
        <source>comm.set 第 %1 行的波特率 %2 不是 4800、9600、14400、19200、38400 之一，请改正或用 --baud 给出。</source>
        <translation>The baud rate %2 on line %1 of comm.set is not one of 4800, 9600, 14400, 19200, 38400: correct it, or give --baud.</translation>
    </message>
    <message>
        <source>没有给出 --station，默认地址也读不到：%1</source>
        <translation>--station not given, and the default station cannot be read: %1</translation>
    </message>
    <message>
        <source>ModSet.set 中的设备地址 %1 不在 1 到 247 之间，请用 --station 给出。</source>
        <translation>The station %1 in ModSet.set is not from 1 to 247: give --station.</translation>
    </message>
</context>
<context>
    <name>LoginSession</name>
    <message>
        <source>系统出错提示</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>用户名不能为空!</source>
        <translation>The user name must not be empty.</translation>
    </message>
    <message>
        <source>用户名或密码错误!</source>
        <translation>Wrong user name or password.</translation>
    </message>
    <message>
        <source> 登录失败，请检查您是否有此权限或与系统管理员联系！</source>
        <translation>Login failed. Check that you have this permission, or ask your system administrator.</translation>
    </message>
    <message>
        <source>无法读取用户文件 %1，无法核对用户名和密码。
%2</source>
        <translation>Cannot read the user file %1, so the user name and password cannot be checked.
%2</translation>
    </message>
    <message>
        <source>无法计算 admin 的密码散列，login.set 未创建。</source>
        <translation>Could not compute the password hash of admin; login.set was not created.</translation>
    </message>
    <message>
        <source>install.set 中的初始密码仍是明文，请删除其中的 InitialPassword 一行（无法自动删除：%1）。</source>
        <translation>The initial password in install.set is still in clear text. Delete its InitialPassword line (it could not be removed automatically: %1).</translation>
    </message>
    <message>
        <source>记住的密码未填入：%1</source>
        <translation>The remembered password was not filled in: %1</translation>
    </message>
</context>
<context>
    <name>LoginWindow</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>PX7735 temperature acquisition software</source>
        <translation>PX7735 Temperature Acquisition Software</translation>
    </message>
    <message>
        <source>User Name(&amp;U):</source>
        <translation>&amp;User name:</translation>
    </message>
    <message>
        <source>PassWord(&amp;P):</source>
        <translation>&amp;Password:</translation>
    </message>
    <message>
        <source>Remember username and password</source>
        <translation>Remember user name and password</translation>
    </message>
    <message>
        <source>Cancle</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>KV5086T智能RS485动态水分记录仪随机软件V14.12.10</source>
        <translation>KV5086T Smart RS-485 Moisture Recorder Software V14.12.10</translation>
    </message>
    <message>
        <source>实时数据</source>
        <translation>Live values</translation>
    </message>
    <message>
        <source>仪器设置</source>
        <translation>Recorder settings</translation>
    </message>
    <message>
        <source>扩展设置</source>
        <translation>Extended settings</translation>
    </message>
    <message>
        <source>记录操作</source>
        <translation>Records</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>输入有误</source>
        <translation>Invalid input</translation>
    </message>
</context>
<context>
    <name>OutputFiles</name>
    <message>
        <source>“%1”是一个文件夹，不是文件。</source>
        <translation>&quot;%1&quot; is a folder, not a file.</translation>
    </message>
    <message>
        <source>“%1”不是普通文件（例如设备或管道）。</source>
        <translation>&quot;%1&quot; is not a regular file (a device or a pipe, say).</translation>
    </message>
    <message>
        <source>文件夹“%1”不存在。</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>“%1”不是文件夹。</source>
        <translation>&quot;%1&quot; is not a folder.</translation>
    </message>
    <message>
        <source>文件夹“%1”中不能写入文件：%2</source>
        <translation>No file can be written in the folder &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>文件“%1”不允许改写。</source>
        <translation>The file &quot;%1&quot; may not be overwritten.</translation>
    </message>
    <message>
        <source>文件“%1”不能写入：%2</source>
        <translation>The file &quot;%1&quot; cannot be written: %2</translation>
    </message>
</context>
<context>
    <name>PasswordHash</name>
    <message>
        <source>密码散列过长或含有空字符</source>
        <translation>The password hash is too long or holds a null character</translation>
    </message>
    <message>
        <source>密码散列的格式无法识别</source>
        <translation>The password hash has an unknown format</translation>
    </message>
    <message>
        <source>密码散列的参数无法识别</source>
        <translation>The password hash has unknown parameters</translation>
    </message>
    <message>
        <source>密码散列的参数不全</source>
        <translation>The password hash lacks parameters</translation>
    </message>
    <message>
        <source>密码散列的计算量（m=%1,t=%2）远超本程序所用的（m=%3,t=%4）</source>
        <translation>The password hash takes far more work (m=%1,t=%2) than this program uses (m=%3,t=%4)</translation>
    </message>
</context>
<context>
    <name>PointChecklist</name>
    <message>
        <source>全部测点</source>
        <translation>All points</translation>
    </message>
</context>
<context>
    <name>PortDevicesDialog</name>
    <message>
        <source>没有找到串口设备。</source>
        <translation>No serial devices found.</translation>
    </message>
    <message>
        <source>指定给 COM%1</source>
        <translation>Assign to COM%1</translation>
    </message>
    <message>
        <source>网络端口指定给 COM%1</source>
        <translation>Assign network port to COM%1</translation>
    </message>
    <message>
        <source>串口设备</source>
        <translation>Serial devices</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>制造商</source>
        <translation>Manufacturer</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>固定名称（by-id）</source>
        <translation>Stable name (by-id)</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>tcp://192.168.1.20:4001（串口服务器）或 mbtcp://192.168.1.20:502（Modbus TCP 网关）</source>
        <translation>tcp://192.168.1.20:4001 (device server) or mbtcp://192.168.1.20:502 (Modbus TCP gateway)</translation>
    </message>
    <message>
        <source>网络…</source>
        <translation>Network…</translation>
    </message>
    <message>
        <source>正在使用</source>
        <translation>in use</translation>
    </message>
    <message>
        <source>当前设定</source>
        <translation>current setting</translation>
    </message>
    <message>
        <source>设备 %1 已不在，未写入 ports.set。</source>
        <translation>Device %1 is gone; ports.set was not written.</translation>
    </message>
    <message>
        <source>System Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>COM%1 的设备未能保存：%2</source>
        <translation>The device of COM%1 could not be saved: %2</translation>
    </message>
</context>
<context>
    <name>PortPanel</name>
    <message>
        <source>串口设置</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>应答完整即结束</source>
        <translation>End on whole reply</translation>
    </message>
    <message>
        <source>串口</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>打开端口</source>
        <translation>Open port</translation>
    </message>
    <message>
        <source>关闭端口</source>
        <translation>Close port</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>设备…</source>
        <translation>Devices…</translation>
    </message>
    <message>
        <source>列出串口设备，为所选串口号指定设备（写入 ports.set）</source>
        <translation>List the serial devices and give one to the chosen port number (written to ports.set)</translation>
    </message>
    <message>
        <source>收到完整应答（长度与校验正确）即结束本次通讯，原固定等待时间作为超时上限</source>
        <translation>End each exchange as soon as a whole reply (right length and CRC) is in; the fixed wait becomes the time limit</translation>
    </message>
    <message>
        <source>已打开</source>
        <translation>open</translation>
    </message>
    <message>
        <source>已关闭</source>
        <translation>closed</translation>
    </message>
    <message>
        <source>COM%1 → %2（%3）</source>
        <translation>COM%1 → %2 (%3)</translation>
    </message>
    <message>
        <source>网络端口：波特率只决定静默时间，连接时限 %1 秒</source>
        <translation>Network port: the baud rate only sets the quiet times; connect limit %1 s</translation>
    </message>
</context>
<context>
    <name>PortRecovery</name>
    <message>
        <source>%1将每秒重新连接一次。</source>
        <translation>%1 Reconnecting once a second.</translation>
    </message>
    <message>
        <source>%1设备回来后将自动重新打开。</source>
        <translation>%1 The port opens again by itself when the device is back.</translation>
    </message>
    <message>
        <source>网络端口 COM%1（%2）已重新连上。</source>
        <translation>Network port COM%1 (%2) is connected again.</translation>
    </message>
    <message>
        <source>串口 COM%1（%2）的设备已回来，串口已自动重新打开。</source>
        <translation>The device of serial port COM%1 (%2) is back; the port is open again.</translation>
    </message>
</context>
<context>
    <name>PortSettings</name>
    <message>
        <source>Selected serial port has been used by other devices!</source>
        <translation>The selected serial port is in use by another program.</translation>
    </message>
    <message>
        <source>System Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>“应答完整即结束”未能保存到 replyend.set：%1</source>
        <translation>&quot;End on whole reply&quot; could not be saved to replyend.set: %1</translation>
    </message>
    <message>
        <source>请先在串口列表中选择一个串口。</source>
        <translation>Choose a port in the port list first.</translation>
    </message>
    <message>
        <source>请先在串口列表中选择一个串口，再保存。</source>
        <translation>Choose a port in the port list before saving.</translation>
    </message>
    <message>
        <source>串口设置未能保存到 comm.set：%1</source>
        <translation>The port settings could not be saved to comm.set: %1</translation>
    </message>
    <message>
        <source>Save successfully</source>
        <translation>Settings saved.</translation>
    </message>
    <message>
        <source>System Prompted</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>Please check the serial port, serial port%1Unable to open!</source>
        <translation>Please check the serial port: serial port %1 could not be opened.</translation>
    </message>
    <message>
        <source>COM%1 已改用设备 %2，但未能打开，网络端口已关闭：%3</source>
        <translation>COM%1 now uses %2, but it could not be opened; the network port is closed: %3</translation>
    </message>
    <message>
        <source>COM%1 已改用设备 %2，但未能打开，串口已关闭：%3</source>
        <translation>COM%1 now uses device %2, but it could not be opened; the serial port is closed: %3</translation>
    </message>
</context>
<context>
    <name>PortTable</name>
    <message>
        <source>ports.set 无法读取：%1</source>
        <translation>Cannot read ports.set: %1</translation>
    </message>
</context>
<context>
    <name>PortTableFile</name>
    <message>
        <source>ports.set 无法读取：%1</source>
        <translation>Cannot read ports.set: %1</translation>
    </message>
    <message>
        <source>ports.set 无法写入：%1</source>
        <translation>Cannot write ports.set: %1</translation>
    </message>
</context>
<context>
    <name>PortTexts</name>
    <message>
        <source>网络端口 COM%1（%2）</source>
        <translation>Network port COM%1 (%2)</translation>
    </message>
    <message>
        <source>串口 COM%1（%2）</source>
        <translation>Serial port COM%1 (%2)</translation>
    </message>
    <message>
        <source>网络端口 %1 </source>
        <translation>Network port %1</translation>
    </message>
    <message>
        <source>串口 %1 </source>
        <translation>Serial port %1</translation>
    </message>
    <message>
        <source>对方关闭了连接</source>
        <translation>closed by the other end</translation>
    </message>
    <message>
        <source>网络中断</source>
        <translation>network down</translation>
    </message>
    <message>
        <source>%1不存在。</source>
        <translation>%1 does not exist.</translation>
    </message>
    <message>
        <source>没有使用%1的权限。</source>
        <translation>%1: permission denied.</translation>
    </message>
    <message>
        <source>没有使用%1的权限：请把当前用户加入“%2”组（sudo usermod -aG %2 $USER），然后重新登录。</source>
        <translation>%1: permission denied. Add your user to the group &quot;%2&quot; (sudo usermod -aG %2 $USER), then log in again.</translation>
    </message>
    <message>
        <source>%1正被其他程序占用。</source>
        <translation>%1 is in use by another program.</translation>
    </message>
    <message>
        <source>%1已经打开。</source>
        <translation>%1 is open already.</translation>
    </message>
    <message>
        <source>%1无法打开：%2</source>
        <translation>%1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>%1的设备已断开。</source>
        <translation>%1: the device was disconnected.</translation>
    </message>
    <message>
        <source>%1在 %2 秒内没有连上。</source>
        <translation>%1 did not connect within %2 s.</translation>
    </message>
    <message>
        <source>%1拒绝连接：对方没有在这个端口上服务。</source>
        <translation>%1 refused the connection: nothing serves on that port.</translation>
    </message>
    <message>
        <source>%1的主机名“%2”无法解析。</source>
        <translation>%1: the host name &quot;%2&quot; cannot be resolved.</translation>
    </message>
    <message>
        <source>%1无法连接：%2</source>
        <translation>%1 cannot connect: %2</translation>
    </message>
    <message>
        <source>%1的连接已断开（%2）。</source>
        <translation>%1: the connection was lost (%2).</translation>
    </message>
    <message>
        <source>网络端口“%1”的协议 %2 不受支持：只能用 tcp://（串口服务器）或 mbtcp://（Modbus TCP 网关）。</source>
        <translation>Network port &quot;%1&quot;: the scheme %2 is not supported; use tcp:// (a device server) or mbtcp:// (a Modbus TCP gateway).</translation>
    </message>
    <message>
        <source>网络端口“%1”应以 tcp:// 或 mbtcp:// 开头。</source>
        <translation>Network port &quot;%1&quot; must start with tcp:// or mbtcp://.</translation>
    </message>
    <message>
        <source>网络端口“%1”应写成 主机:端口，如 tcp://192.168.1.20:4001。</source>
        <translation>Network port &quot;%1&quot; must be written host:port, as in tcp://192.168.1.20:4001.</translation>
    </message>
    <message>
        <source>网络端口“%1”方括号中 IPv6 地址的区域（% 之后）只能用字母、数字和 . _ -。</source>
        <translation>Network port &quot;%1&quot;: the zone of the IPv6 address in brackets (after the %) may hold only letters, digits and . _ -.</translation>
    </message>
    <message>
        <source>网络端口“%1”方括号中不是 IPv6 地址。</source>
        <translation>Network port &quot;%1&quot;: what stands in brackets is no IPv6 address.</translation>
    </message>
    <message>
        <source>网络端口“%1”的端口号不在 1 到 65535 之间。</source>
        <translation>Network port &quot;%1&quot;: the port number is not from 1 to 65535.</translation>
    </message>
</context>
<context>
    <name>ProfileCommand</name>
    <message>
        <source>配置</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>设备 %1 没有完整回复，没有得到它的设置：
  %2</source>
        <translation>Station %1 gave no whole reply, so its settings were not read:
  %2</translation>
    </message>
    <message>
        <source>配置文件“%1”没有写出：%2</source>
        <translation>The profile &quot;%1&quot; was not written: %2</translation>
    </message>
    <message>
        <source>设备 %1 的设置已保存到“%2”。</source>
        <translation>The settings of station %1 are saved in &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>再次运行“recorder-cli profile apply %1”（同一端口、同一站号）会重新发送这些组的更新命令；在另一台电脑上或经另一个端口时加 --commit-all，提交所有组。</source>
        <translation>Running &quot;recorder-cli profile apply %1&quot; again (same port, same station) sends these groups&apos; commit commands again; on another computer or through another port, add --commit-all to commit every group.</translation>
    </message>
    <message>
        <source>save：读出记录仪的全部设置（101 个通道参数、轮循设备总数、记录时间间隔，波特率代码
作为说明）并整体写入配置文件 FILE；有一行的值是 apply 不接受的（如从未写过的存储单元
65535 作为记录时间间隔）时不写出文件，并指出是哪一行、设备中的值。
diff：读出记录仪的设置，与 FILE 比较，不写入。
apply：先比较，只写入不同的行，每组写完后发送该组的更新命令，然后读回并核对；
有一行没有得到确认的组不发送更新命令。更新命令没有得到确认的组记在程序文件夹的
uncommitted-groups.json 中，下次 apply 时即使各行已一致也再次发送它的更新命令
（diff 也会指出它们）。配置文件有错（版本不认识、值超出范围、同一键写了两次）时
什么都不发送，并指出是哪一行。
不同的行写到标准输出，一行一条，以制表符分隔：行（如文件中的 group 1 row 3、
recordInterval）、寄存器、设备的值、配置的值、名称
（apply 之后是读回后仍不同的行）。退出码：0 一致（或已写入、提交并核对一致），
5 仍有不同或有组没有确认提交。</source>
        <translation>save: reads all of the recorder&apos;s settings (the 101 channel parameters, the polled devices,
the record interval, and the baud rate code as a note) and writes them whole to the profile
FILE; when a row holds a value apply would refuse (such as 65535, a memory cell never
written, as the record interval), no file is written and the row and the recorder&apos;s value
are named.
diff: reads the recorder&apos;s settings and compares them with FILE, writing nothing.
apply: compares first, writes only the rows that differ, sends each group&apos;s commit command
once its rows are written, then reads back and checks. A group with a row not confirmed
gets no commit. A group whose commit was not confirmed is kept in uncommitted-groups.json
in the program folder, and the next apply sends its commit again even when its rows agree
(diff names such groups too). A profile with errors (an unknown version, a value out of
range, a key given twice) sends nothing and names the line.
The rows that differ go to standard output, one a line, tab-separated: the row (such as
group 1 row 3 or recordInterval of the file), the register, the recorder&apos;s value, the
profile&apos;s value, the name (after apply, the rows that still differ when read back). Exit
codes: 0 the same (or written, committed and checked the same), 5 still different, or a
group whose commit was not confirmed.</translation>
    </message>
    <message>
        <source>回复完整即结束每次请求（固定等待变为时限）</source>
        <translation>end each request on a whole reply (the fixed wait becomes the limit)</translation>
    </message>
    <message>
        <source>apply：只列出会写入的行，不发送任何写入</source>
        <translation>apply: list the rows it would write, and send no write</translation>
    </message>
    <message>
        <source>apply：全部写入、提交并核对一致之后，最后修改记录仪的波特率（之后要改串口设置）</source>
        <translation>apply: change the recorder&apos;s baud rate last, once everything is written, committed and checked (the port settings must follow)</translation>
    </message>
    <message>
        <source>apply：发送所有组的更新命令，包括没有改动的组</source>
        <translation>apply: send every group&apos;s commit command, changed or not</translation>
    </message>
    <message>
        <source>save：写入配置文件的说明</source>
        <translation>save: the description written into the profile</translation>
    </message>
    <message>
        <source>记录仪的设置与配置文件仍有不同</source>
        <translation>the recorder&apos;s settings still differ from the profile</translation>
    </message>
    <message>
        <source>profile 需要 save、apply 或 diff，以及配置文件名。</source>
        <translation>profile needs save, apply or diff, and the name of a profile.</translation>
    </message>
    <message>
        <source>profile 没有“%1”：可用 save、apply、diff。</source>
        <translation>profile has no &quot;%1&quot;: use save, apply or diff.</translation>
    </message>
    <message>
        <source>--%1 只用于 profile apply。</source>
        <translation>--%1 is for profile apply only.</translation>
    </message>
    <message>
        <source>--description 只用于 profile save。</source>
        <translation>--description is for profile save only.</translation>
    </message>
    <message>
        <source>配置文件“%1”不能写出，没有读取设备：%2</source>
        <translation>The profile &quot;%1&quot; cannot be written, so the recorder was not read: %2</translation>
    </message>
    <message>
        <source>配置文件“%1”不能使用，什么都没有发送：
  %2</source>
        <translation>The profile &quot;%1&quot; cannot be used; nothing was sent:
  %2</translation>
    </message>
</context>
<context>
    <name>Profiles</name>
    <message>
        <source>未提交（有一行没有得到确认，没有发送更新命令）：%1。</source>
        <translation>Not committed (a row was not confirmed, so no update command was sent): %1.</translation>
    </message>
    <message>
        <source>未提交（没有发送更新命令）：%1。</source>
        <translation>Not committed (no update command sent): %1.</translation>
    </message>
    <message>
        <source>设备拒绝了“%1”的更新命令（%2），这一组未提交。</source>
        <translation>The recorder refused the update command of &quot;%1&quot; (%2); that group is not committed.</translation>
    </message>
    <message>
        <source>“%1”的更新命令没有得到确认（%2），不知道这一组是否已提交。</source>
        <translation>The update command of &quot;%1&quot; was not confirmed (%2); it is not known whether that group is committed.</translation>
    </message>
    <message>
        <source>上次没有确认提交的组已提交：%1。</source>
        <translation>Committed the groups whose commit was not confirmed last time: %1.</translation>
    </message>
    <message>
        <source>不知道是否提交过的组已提交：%1。</source>
        <translation>Committed the groups that may not have been committed: %1.</translation>
    </message>
    <message>
        <source>没有改动的组也已提交：%1。</source>
        <translation>Committed the unchanged groups too: %1.</translation>
    </message>
    <message>
        <source>读回后仍有 %1 行不同：%2。</source>
        <translation>After reading back, %1 rows still differ: %2.</translation>
    </message>
    <message>
        <source>读回的值与配置一致，但上面的组没有确认提交。</source>
        <translation>The values read back match the profile, but the groups above have no confirmed commit.</translation>
    </message>
    <message>
        <source>读回的值与配置一致，但有的写入没有得到确认。</source>
        <translation>The values read back match the profile, but some writes were not confirmed.</translation>
    </message>
    <message>
        <source>已写入 %1 行，读回的值与配置一致，但上面的组没有确认提交。</source>
        <translation>%1 rows written; the values read back match the profile, but the groups above have no confirmed commit.</translation>
    </message>
    <message>
        <source>已写入 %1 行，读回的值与配置一致，但有的写入没有得到确认。</source>
        <translation>%1 rows written; the values read back match the profile, but some writes were not confirmed.</translation>
    </message>
    <message>
        <source>读回后设备与配置一致。</source>
        <translation>Read back: the recorder matches the profile.</translation>
    </message>
    <message>
        <source>已写入 %1 行并提交，读回后设备与配置一致。</source>
        <translation>%1 rows written and committed; read back, the recorder matches the profile.</translation>
    </message>
    <message>
        <source>已写入 %1 行，读回后设备与配置一致。</source>
        <translation>%1 rows written; read back, the recorder matches the profile.</translation>
    </message>
    <message>
        <source>记录仪的波特率代码已改为 %1：此后请以 %2 bit/s 与它通讯。</source>
        <translation>The recorder&apos;s baud code is now %1: talk to it at %2 bit/s from now on.</translation>
    </message>
    <message>
        <source>波特率代码没有修改：配置没有全部写入、提交并读回核对一致。</source>
        <translation>Baud code not changed: the profile was not all written, committed and verified by reading back.</translation>
    </message>
    <message>
        <source>端口已断开：波特率代码没有修改。</source>
        <translation>Port disconnected: baud code not changed.</translation>
    </message>
    <message>
        <source>设备拒绝修改波特率代码（%1）：它仍以 %2 bit/s 通讯。</source>
        <translation>The recorder refused to change the baud code (%1); it still talks at %2 bit/s.</translation>
    </message>
    <message>
        <source>修改波特率代码没有得到确认（%1）：记录仪可能已改用 %2 bit/s，也可能仍以 %3 bit/s 通讯。</source>
        <translation>The baud code change was not confirmed (%1): the recorder may now talk at %2 bit/s, or still at %3 bit/s.</translation>
    </message>
    <message>
        <source>已停止，没有写入。</source>
        <translation>Stopped; nothing written.</translation>
    </message>
    <message>
        <source>读取失败，没有写入：%1</source>
        <translation>Read failed; nothing written: %1</translation>
    </message>
    <message>
        <source>有 %1 行不同（只比较，没有写入）。</source>
        <translation>%1 rows differ (compared only, nothing written).</translation>
    </message>
    <message>
        <source>这些组上次没有确认提交，应用配置时会再次发送它们的更新命令：%1。</source>
        <translation>These groups had no confirmed commit last time; applying the profile sends their update commands again: %1.</translation>
    </message>
    <message>
        <source>设备与配置一致，没有需要写入的行。</source>
        <translation>The recorder matches the profile; no rows to write.</translation>
    </message>
    <message>
        <source>没有写入：不能记下哪些组在等待提交（%1）。</source>
        <translation>Nothing written: cannot record which groups wait for their commit (%1).</translation>
    </message>
    <message>
        <source>设备没有确认：%1。</source>
        <translation>Not confirmed by the recorder: %1.</translation>
    </message>
    <message>
        <source>没能记下哪些组没有提交（%1）：下次应用时请提交所有组。</source>
        <translation>Could not record which groups are not committed (%1): commit all groups at the next apply.</translation>
    </message>
    <message>
        <source>已停止：没有读回。</source>
        <translation>Stopped: not read back.</translation>
    </message>
    <message>
        <source>端口已断开：没有读回。</source>
        <translation>Port disconnected: not read back.</translation>
    </message>
    <message>
        <source>读回失败：%1</source>
        <translation>Read-back failed: %1</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>配置文件：%1
读自设备 %2，%3</source>
        <translation>Profile: %1
Read from station %2, %3</translation>
    </message>
    <message>
        <source>；说明：%1</source>
        <translation>; description: %1</translation>
    </message>
    <message>
        <source>
与设备 %1 现有的设置比较</source>
        <translation>
Compared with the settings station %1 holds now</translation>
    </message>
    <message>
        <source>应用配置</source>
        <translation>Apply profile</translation>
    </message>
    <message>
        <source>比较配置</source>
        <translation>Compare profile</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>寄存器</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>设备现值</source>
        <translation>Recorder value</translation>
    </message>
    <message>
        <source>配置值</source>
        <translation>Profile value</translation>
    </message>
    <message>
        <source>没有不同的行。</source>
        <translation>No rows differ.</translation>
    </message>
    <message>
        <source>共 %1 行不同。</source>
        <translation>%1 rows differ.</translation>
    </message>
    <message>
        <source>配置文件的波特率代码为 %1（不写入，需要时请用“修改”）。</source>
        <translation>The profile&apos;s baud code is %1 (not written; use &quot;Change&quot; when needed).</translation>
    </message>
    <message>
        <source>这些组上次没有确认提交，应用时会再次发送它们的更新命令：%1。</source>
        <translation>These groups had no confirmed commit last time; the apply sends their update commands again: %1.</translation>
    </message>
    <message>
        <source>已勾选“应用时提交所有组”：每一组都发送更新命令。</source>
        <translation>&quot;Commit all groups on apply&quot; is ticked: every group gets its update command.</translation>
    </message>
    <message>
        <source>只写入这些行，每组写完后发送该组的更新命令，然后读回核对。</source>
        <translation>Only these rows are written; each group gets its update command once written, then everything is read back and checked.</translation>
    </message>
    <message>
        <source>写入不同的行</source>
        <translation>Write the differing rows</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>（没有）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>“%1”的值 %2 不是 %3 至 %4 之间的整数。</source>
        <translation>&quot;%1&quot;: %2 is not a whole number from %3 to %4.</translation>
    </message>
    <message>
        <source>缺少“%1”。</source>
        <translation>&quot;%1&quot; is missing.</translation>
    </message>
    <message>
        <source>“%1”重复出现，只能写一次。</source>
        <translation>&quot;%1&quot; is given twice; it may appear only once.</translation>
    </message>
    <message>
        <source>“%1”中的行“%2”重复出现，只能写一次。</source>
        <translation>Row &quot;%2&quot; of &quot;%1&quot; is given twice; it may appear only once.</translation>
    </message>
    <message>
        <source>“%1”一组中的“%2”重复出现，只能写一次。</source>
        <translation>&quot;%2&quot; in group &quot;%1&quot; is given twice; it may appear only once.</translation>
    </message>
    <message>
        <source>“%1”中的“%2”重复出现，只能写一次。</source>
        <translation>&quot;%2&quot; in &quot;%1&quot; is given twice; it may appear only once.</translation>
    </message>
    <message>
        <source>配置文件已损坏：第 %1 行不是有效的 JSON（%2）。</source>
        <translation>The profile is damaged: line %1 is not valid JSON (%2).</translation>
    </message>
    <message>
        <source>配置文件不是一个 JSON 对象。</source>
        <translation>The profile is not a JSON object.</translation>
    </message>
    <message>
        <source>这不是记录仪配置文件：“format”应为“%1”。</source>
        <translation>This is not a recorder profile: &quot;format&quot; must be &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>配置文件的格式版本 %1 无法识别：本程序读版本 %2。</source>
        <translation>Unknown profile format version %1: this program reads version %2.</translation>
    </message>
    <message>
        <source>“readAt”的值 %1 不是日期和时间。</source>
        <translation>&quot;readAt&quot; value %1 is not a date and time.</translation>
    </message>
    <message>
        <source>“description”应为文字。</source>
        <translation>&quot;description&quot; must be text.</translation>
    </message>
    <message>
        <source>“groups”中有一项的“group”不是 0 至 4。</source>
        <translation>An entry of &quot;groups&quot; has a &quot;group&quot; that is not 0 to 4.</translation>
    </message>
    <message>
        <source>“%1”出现了两次。</source>
        <translation>&quot;%1&quot; appears twice.</translation>
    </message>
    <message>
        <source>“%1”没有第“%2”行。</source>
        <translation>&quot;%1&quot; has no row &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>“%1”的行号写成了“%2”，应写作“%3”。</source>
        <translation>Row number of &quot;%1&quot; written as &quot;%2&quot;; write it as &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>缺少“%1”一组。</source>
        <translation>Group &quot;%1&quot; is missing.</translation>
    </message>
    <message>
        <source>设备中“%1”的值为 65535（从未写过的存储单元），不在 %2 至 %3 之间。</source>
        <translation>The recorder holds 65535 in &quot;%1&quot; (a memory cell never written), not %2 to %3.</translation>
    </message>
    <message>
        <source>设备中“%1”的值为 %4，不在 %2 至 %3 之间。</source>
        <translation>The recorder holds %4 in &quot;%1&quot;, not %2 to %3.</translation>
    </message>
    <message>
        <source>
请先在设置页改正这一行，再保存配置。</source>
        <translation>
Correct this row on the settings page first, then save the profile.</translation>
    </message>
    <message>
        <source>配置文件“%1”无法打开：%2</source>
        <translation>Cannot open profile &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>“%1”太大，不是配置文件。</source>
        <translation>&quot;%1&quot; is too large to be a profile.</translation>
    </message>
    <message>
        <source>配置文件</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>保存配置…</source>
        <translation>Save profile…</translation>
    </message>
    <message>
        <source>应用配置…</source>
        <translation>Apply profile…</translation>
    </message>
    <message>
        <source>比较配置…</source>
        <translation>Compare profile…</translation>
    </message>
    <message>
        <source>应用时提交所有组</source>
        <translation>Commit all groups on apply</translation>
    </message>
    <message>
        <source>配置文件 (*.json)</source>
        <translation>Profiles (*.json)</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>%1
剩余 %2，按 Esc 停止。</source>
        <translation>%1
%2 left; press Esc to stop.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>已停止：没有读完设备 %1 的设置。</source>
        <translation>Stopped: the settings of station %1 were not read in full.</translation>
    </message>
    <message>
        <source>端口未打开：没有读取设备 %1。</source>
        <translation>Port not open: station %1 was not read.</translation>
    </message>
    <message>
        <source>设备 %1 没有完整回复，没有得到它的设置：
%2</source>
        <translation>Station %1 did not reply in full; its settings were not read:
%2</translation>
    </message>
    <message>
        <source>保存配置</source>
        <translation>Save profile</translation>
    </message>
    <message>
        <source>配置文件“%1”没有写出：%2</source>
        <translation>Profile &quot;%1&quot; was not written: %2</translation>
    </message>
    <message>
        <source>设备 %1 的设置已保存到“%2”。</source>
        <translation>The settings of station %1 were saved to &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>配置文件“%1”不能使用，没有发送任何请求：
%2</source>
        <translation>Profile &quot;%1&quot; cannot be used; no request was sent:
%2</translation>
    </message>
    <message>
        <source>设备 %1 与配置文件一致。</source>
        <translation>Station %1 matches the profile.</translation>
    </message>
    <message>
        <source>设备 %1 的值与配置文件一致，但这些组上次没有确认提交：%2。再次“应用配置…”会发送它们的更新命令。</source>
        <translation>The values of station %1 match the profile, but these groups had no confirmed commit last time: %2. &quot;Apply profile…&quot; again sends their update commands.</translation>
    </message>
    <message>
        <source>设备 %1 的值与配置文件一致。%2</source>
        <translation>The values of station %1 match the profile. %2</translation>
    </message>
    <message>
        <source>再次对设备 %1 应用这个配置文件会重新发送这些组的更新命令；在另一台电脑上或经另一个端口应用时，请勾选“应用时提交所有组”。</source>
        <translation>Applying this profile to station %1 again sends the update commands of these groups; when you apply it from another computer or through another port, tick &quot;Commit all groups on apply&quot;.</translation>
    </message>
    <message>
        <source>记录时间间隔</source>
        <translation>Record interval</translation>
    </message>
    <message>
        <source>波特率</source>
        <translation>Baud code</translation>
    </message>
    <message>
        <source>通道参数</source>
        <translation>Channel parameters</translation>
    </message>
    <message>
        <source>%1（寄存器 %2）：%3</source>
        <translation>%1 (register %2): %3</translation>
    </message>
    <message>
        <source>不是有效的 JSON</source>
        <translation>not valid JSON</translation>
    </message>
    <message>
        <source>有重复的键</source>
        <translation>a key is given twice</translation>
    </message>
    <message>
        <source>格式或版本不对</source>
        <translation>wrong format or version</translation>
    </message>
    <message>
        <source>缺少“recorders”</source>
        <translation>&quot;recorders&quot; is missing</translation>
    </message>
    <message>
        <source>有一项记录仪不完整</source>
        <translation>a recorder entry is incomplete</translation>
    </message>
    <message>
        <source>同一台记录仪出现了两次</source>
        <translation>the same recorder appears twice</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>file too large</translation>
    </message>
    <message>
        <source>记录未提交各组的文件“%1”已损坏（%2），不知道哪些组上次没有提交：这次提交所有组。</source>
        <translation>The file of uncommitted groups &quot;%1&quot; is damaged (%2), so it is not known which groups were left uncommitted: all groups are committed this time.</translation>
    </message>
    <message>
        <source>另一个程序正在改写“%1”</source>
        <translation>another program is rewriting &quot;%1&quot;</translation>
    </message>
    <message>
        <source>不能在“%1”旁建立锁文件</source>
        <translation>cannot make a lock file beside &quot;%1&quot;</translation>
    </message>
    <message>
        <source>已损坏的“%1”不能移开</source>
        <translation>the damaged &quot;%1&quot; cannot be moved aside</translation>
    </message>
    <message>
        <source>“%1”没有写出：%2</source>
        <translation>&quot;%1&quot; was not written: %2</translation>
    </message>
    <message>
        <source>%1%2</source>
        <comment>one sentence after another</comment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>ProgramFolder</name>
    <message>
        <source>同名的文件已存在</source>
        <translation>a file of that name exists</translation>
    </message>
    <message>
        <source>无法创建程序目录 %1：%2</source>
        <translation>Cannot create the program folder %1: %2</translation>
    </message>
    <message>
        <source>无法读取默认设置 %1：%2</source>
        <translation>Cannot read the default settings %1: %2</translation>
    </message>
    <message>
        <source> — 程序目录 %1</source>
        <translation> — program folder %1</translation>
    </message>
</context>
<context>
    <name>QuestionBoxes</name>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>ReadCommand</name>
    <message>
        <source>读取 %1 个测点的实时值，每次一行 CSV 写到标准输出：时间,设备地址,值1,…,值%1，
值的格式与“实时数据”页相同（如 25.00、-00.02）。</source>
        <translation>Reads the live values of the %1 points, a line of CSV on standard output each time:
time,station,value1,…,value%1, the values as the live values page shows them (such as
25.00, -00.02).</translation>
    </message>
    <message>
        <source>两次读取开始之间的毫秒数（默认 1000）</source>
        <translation>milliseconds from the start of one read to the next (default 1000)</translation>
    </message>
    <message>
        <source>读取次数（默认 1；0 表示一直读到被中断）</source>
        <translation>reads to make (default 1; 0 reads until interrupted)</translation>
    </message>
    <message>
        <source>第 %1 次读取：设备 %2 没有应答。</source>
        <translation>Read %1: station %2 did not answer.</translation>
    </message>
    <message>
        <source>第 %1 次读取：设备 %2 的回复不完整、校验不对或与请求不符（%3），已舍弃：%4</source>
        <translation>Read %1: the reply of station %2 was incomplete, failed its CRC or did not match the request (%3); dropped: %4</translation>
    </message>
    <message>
        <source>异常应答</source>
        <translation>exception reply</translation>
    </message>
</context>
<context>
    <name>RecordArchivePanel</name>
    <message>
        <source>档案：%1</source>
        <translation>Archive: %1</translation>
    </message>
    <message>
        <source>档案设置有误：%1</source>
        <translation>The archive&apos;s settings are wrong: %1</translation>
    </message>
    <message>
        <source>记录报告</source>
        <translation>Record report</translation>
    </message>
    <message>
        <source>保存记录报告</source>
        <translation>Save the record report</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>正在绘制报告…</source>
        <translation>Drawing the report…</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>%1 条记录，%2 页，报告已写入 %3</source>
        <translation>%1 records, %2 pages, report written to %3</translation>
    </message>
</context>
<context>
    <name>RecordChartPanel</name>
    <message>
        <source>记录曲线</source>
        <translation>Record chart</translation>
    </message>
</context>
<context>
    <name>RecordChartWindow</name>
    <message>
        <source>不按限值</source>
        <translation>No limits</translation>
    </message>
    <message>
        <source>按哪台记录仪的报警限值标出超限的时段（“报警限值…”中设定）</source>
        <translation>Whose alarm limits shade the times outside them (set in &quot;Alarm limits…&quot;)</translation>
    </message>
    <message>
        <source>限值</source>
        <translation>Limits</translation>
    </message>
    <message>
        <source>设备 %1</source>
        <translation>Station %1</translation>
    </message>
    <message>
        <source>（按设备 %1 的报警限值）</source>
        <translation> (alarm limits of station %1)</translation>
    </message>
    <message>
        <source>记录曲线</source>
        <translation>Record chart</translation>
    </message>
    <message>
        <source>打开…</source>
        <translation>Open…</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>测点</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>Marks</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>出现时间</source>
        <translation>At</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>拖选或滚轮缩放，右键缩小，方向键移动</source>
        <translation>Drag or scroll to zoom, right-click to zoom out, arrow keys to move</translation>
    </message>
    <message>
        <source>下载的记录</source>
        <translation>Downloaded records</translation>
    </message>
    <message>
        <source>“%1”打不开：%2</source>
        <translation>&quot;%1&quot; cannot be opened: %2</translation>
    </message>
    <message>
        <source>“%1”太大，不是记录的文本文件。</source>
        <translation>&quot;%1&quot; is too large to be a text export of records.</translation>
    </message>
    <message>
        <source>%1里没有可以画的记录。</source>
        <translation>%1: no records to draw.</translation>
    </message>
    <message>
        <source>……</source>
        <translation>…</translation>
    </message>
    <message>
        <source>%1：%2 条记录，%3 至 %4</source>
        <translation>%1: %2 records, %3 to %4</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>跳过 %1 处（%2）</source>
        <translation>%1 skipped (%2)</translation>
    </message>
    <message>
        <source>
……另有 %1 处</source>
        <translation>
… and %1 more</translation>
    </message>
    <message>
        <source>数值不变</source>
        <translation>constant</translation>
    </message>
    <message>
        <source>缺传感器（-00.01）</source>
        <translation>no sensor (-00.01)</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>第 %1 条  %2</source>
        <translation>Record %1  %2</translation>
    </message>
    <message>
        <source>打开记录文件</source>
        <translation>Open a record file</translation>
    </message>
    <message>
        <source>还没有记录可以保存。</source>
        <translation>There are no records to save yet.</translation>
    </message>
    <message>
        <source>图片没有生成</source>
        <translation>the picture was not drawn</translation>
    </message>
    <message>
        <source>已保存：%1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>“%1”没有保存：%2</source>
        <translation>&quot;%1&quot; was not saved: %2</translation>
    </message>
    <message>
        <source>，缺记录 %1 处</source>
        <translation>, %1 gaps in the records</translation>
    </message>
    <message>
        <source>，无缺记录</source>
        <translation>, no gaps in the records</translation>
    </message>
</context>
<context>
    <name>RecordPicture</name>
    <message>
        <source>超上限</source>
        <translation>above high</translation>
    </message>
    <message>
        <source>超下限</source>
        <translation>below low</translation>
    </message>
    <message>
        <source>数值不变</source>
        <translation>constant</translation>
    </message>
    <message>
        <source>缺传感器</source>
        <translation>no sensor</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>没有记录</source>
        <translation>No records</translation>
    </message>
</context>
<context>
    <name>RecordSeries</name>
    <message>
        <source>第 %1 条记录：不完整</source>
        <translation>record %1: incomplete</translation>
    </message>
    <message>
        <source>第 %1 条记录：日期“%2”不是日期</source>
        <translation>record %1: &quot;%2&quot; is not a date</translation>
    </message>
    <message>
        <source>第 %1 行：%2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>不是记录行</source>
        <translation>not a record line</translation>
    </message>
    <message>
        <source>不是完整的记录（应有日期、时间和 %1 个数值）</source>
        <translation>not a whole record (a date, a time and %1 values)</translation>
    </message>
    <message>
        <source>记录号 %1 不在 0 到 %2 之间</source>
        <translation>record number %1 is not from 0 to %2</translation>
    </message>
    <message>
        <source>日期“%1”不是日期</source>
        <translation>&quot;%1&quot; is not a date</translation>
    </message>
    <message>
        <source>%1# 的数值“%2”不是数</source>
        <translation>the value of %1#, &quot;%2&quot;, is not a number</translation>
    </message>
</context>
<context>
    <name>RecordSpool</name>
    <message>
        <source>“%1”不能读取：%2</source>
        <translation>&quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>“%1”已损坏：大于 %2 MB</source>
        <translation>&quot;%1&quot; is damaged: larger than %2 MB</translation>
    </message>
    <message>
        <source>采集目录“%1”不能建立</source>
        <translation>The state folder &quot;%1&quot; cannot be made</translation>
    </message>
    <message>
        <source>“%1”已损坏：%2（已确认的位置无从得知，文件留在原处，请检查）</source>
        <translation>&quot;%1&quot; is damaged: %2 (the position acknowledged cannot be known; the file is left where it is: check it)</translation>
    </message>
    <message>
        <source>“%1”已损坏：%2</source>
        <translation>&quot;%1&quot; is damaged: %2</translation>
    </message>
    <message>
        <source>等待发送的记录没有写进“%1”（重启后会从记录仪再读）：%2</source>
        <translation>the records waiting were not written into &quot;%1&quot; (a restart reads them again from the recorder): %2</translation>
    </message>
    <message>
        <source>已确认的记录位置没有写出（稍后再写）：%1</source>
        <translation>the record position acknowledged was not written (tried again later): %1</translation>
    </message>
</context>
<context>
    <name>RecordSyntax</name>
    <message>
        <source>%1 第 %2 行无法识别，已忽略</source>
        <comment>several lines</comment>
        <translation>%1 lines %2 not recognised, ignored</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between line numbers</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>%1；另有 %2 行同样无法识别</source>
        <translation>%1; %2 more not recognised either</translation>
    </message>
    <message>
        <source>%1。</source>
        <comment>the end of a sentence</comment>
        <translation>%1.</translation>
    </message>
    <message>
        <source>无法设为仅本用户可读写：%1</source>
        <translation>cannot make it readable and writable by its owner alone: %1</translation>
    </message>
    <message>
        <source>%1 第 %2 行无法识别，已忽略</source>
        <comment>one line</comment>
        <translation>%1 line %2 not recognised, ignored</translation>
    </message>
</context>
<context>
    <name>RecorderCli</name>
    <message>
        <source>recorder-cli：%1
</source>
        <translation>recorder-cli: %1
</translation>
    </message>
    <message>
        <source>用法见 recorder-cli %1 --help
</source>
        <translation>See recorder-cli %1 --help for its usage.
</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>有效记录总数（及指针）</source>
        <translation>Records held (and pointer)</translation>
    </message>
    <message>
        <source>读条数</source>
        <translation>Read count</translation>
    </message>
    <message>
        <source>清条数</source>
        <translation>Clear records</translation>
    </message>
    <message>
        <source>写指针</source>
        <translation>Write pointer</translation>
    </message>
    <message>
        <source>清指针</source>
        <translation>Clear pointer</translation>
    </message>
    <message>
        <source>条数</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>指针</source>
        <translation>Pointer</translation>
    </message>
    <message>
        <source>读取记录</source>
        <translation>Read records</translation>
    </message>
    <message>
        <source>正在读取记录，请等它读完，或先按“停止”。</source>
        <translation>Records are being read. Wait until they are all in, or press &quot;Stop&quot; first.</translation>
    </message>
    <message>
        <source>“单条”没有发送请求。</source>
        <translation>No request sent for &quot;Read one&quot;.</translation>
    </message>
    <message>
        <source>第 %1 条记录读取三次都没有得到完整的回复，没有读入。</source>
        <translation>Record %1 got no whole reply in three tries and was not read.</translation>
    </message>
    <message>
        <source>“读取所有记录”没有开始。</source>
        <translation>&quot;Read all records&quot; did not start.</translation>
    </message>
    <message>
        <source>数据区中</source>
        <translation>in the record box</translation>
    </message>
    <message>
        <source>正在读取第            条</source>
        <translation>Reading record             </translation>
    </message>
    <message>
        <source>正在读取第</source>
        <translation>Reading record</translation>
    </message>
    <message>
        <source>按记录按条读取（建议数据量较小及记录未中断过的情况下使用）</source>
        <translation>Read record by record (best for a few records, recorded without a break)</translation>
    </message>
    <message>
        <source>单条</source>
        <translation>Read one</translation>
    </message>
    <message>
        <source>读取所有记录</source>
        <translation>Read all records</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>读传感器总数</source>
        <translation>Read sensor count</translation>
    </message>
    <message>
        <source>正在读取第几条</source>
        <translation>Record to read</translation>
    </message>
    <message>
        <source>传感器总数</source>
        <translation>Sensor count</translation>
    </message>
    <message>
        <source>存储状态监测</source>
        <translation>Memory monitor</translation>
    </message>
    <message>
        <source>开始监测</source>
        <translation>Start monitoring</translation>
    </message>
    <message>
        <source>已处理</source>
        <translation>Processed</translation>
    </message>
    <message>
        <source>条</source>
        <comment>after the count of records done</comment>
        <translation>records</translation>
    </message>
    <message>
        <source>系统正在转换处理...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>正在读取第…条</source>
        <translation>Reading record …</translation>
    </message>
    <message>
        <source>读取记录时，请将设备设置为暂停记录状态</source>
        <translation>Pause recording on the recorder before reading its records</translation>
    </message>
    <message>
        <source>%1
“%2”没有发送请求。</source>
        <translation>%1
No request sent for &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>设备 %1 中存有 %2 条记录（上次“读条数”读出）。“清条数”将把它们全部清除，清除后无法恢复。
确定要清除吗？</source>
        <translation>Station %1 holds %2 records (as &quot;Read count&quot; last read). &quot;Clear records&quot; erases them all, and they cannot be recovered.
Clear them?</translation>
    </message>
    <message>
        <source>“清条数”将把设备 %1 中存储的记录全部清除，清除后无法恢复。
确定要清除吗？</source>
        <translation>&quot;Clear records&quot; erases all the records stored in station %1, and they cannot be recovered.
Clear them?</translation>
    </message>
    <message>
        <source>记录仪没有确认把条数写为 0，所以没有发送清除命令，记录没有清除。</source>
        <translation>The recorder did not confirm the count set to 0, so no clear command was sent; the records are not cleared.</translation>
    </message>
    <message>
        <source>记录仪没有确认清除命令，记录可能没有清除。请按“读条数”查看。</source>
        <translation>The recorder did not confirm the clear command; the records may not be cleared. Press &quot;Read count&quot; to check.</translation>
    </message>
    <message>
        <source>、</source>
        <comment>between record numbers</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>以下记录读取三次都没有得到完整的回复，没有读入：第 %1 条。</source>
        <translation>These records got no whole reply in three tries and were not read: %1.</translation>
    </message>
    <message>
        <source>端口没有打开或已断开：从第 %1 条起的记录都没有读到。</source>
        <translation>The port is not open or was lost: no record from record %1 on was read.</translation>
    </message>
    <message>
        <source>已读到的 %1 条记录都在%2。</source>
        <translation>The %1 records read are %2.</translation>
    </message>
    <message>
        <source>记录数据</source>
        <translation>Record data</translation>
    </message>
    <message>
        <source>处理状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>清空数据区</source>
        <translation>Clear data</translation>
    </message>
    <message>
        <source>约 %1 秒</source>
        <translation>about %1 s</translation>
    </message>
    <message>
        <source>约 %1 分 %2 秒</source>
        <translation>about %1 min %2 s</translation>
    </message>
    <message>
        <source>约 %1 小时 %2 分</source>
        <translation>about %1 h %2 min</translation>
    </message>
    <message>
        <source>“读取新记录”没有开始。</source>
        <translation>&quot;Read new records&quot; did not start.</translation>
    </message>
</context>
<context>
    <name>RememberedPassword</name>
    <message>
        <source>无法读取密钥文件 %1：%2</source>
        <translation>Cannot read the key file %1: %2</translation>
    </message>
    <message>
        <source>密钥文件 %1 已损坏。</source>
        <translation>The key file %1 is damaged.</translation>
    </message>
    <message>
        <source>无法创建文件夹 %1。</source>
        <translation>Cannot create the folder %1.</translation>
    </message>
    <message>
        <source>无法创建密钥文件 %1：%2</source>
        <translation>Cannot create the key file %1: %2</translation>
    </message>
    <message>
        <source>无法写入密钥文件 %1。</source>
        <translation>Cannot write the key file %1.</translation>
    </message>
    <message>
        <source>无法创建密钥文件 %1。</source>
        <translation>Cannot create the key file %1.</translation>
    </message>
    <message>
        <source>加密库无法使用。</source>
        <translation>The encryption library cannot be used.</translation>
    </message>
    <message>
        <source>记住的密码已损坏。</source>
        <translation>The remembered password is damaged.</translation>
    </message>
    <message>
        <source>记住的密码无法用本用户的密钥打开。</source>
        <translation>The remembered password cannot be opened with this user&apos;s key.</translation>
    </message>
</context>
<context>
    <name>ReplyTexts</name>
    <message>
        <source>没有应答</source>
        <translation>no reply</translation>
    </message>
    <message>
        <source>应答不完整</source>
        <translation>incomplete reply</translation>
    </message>
    <message>
        <source>CRC 错误</source>
        <translation>CRC error</translation>
    </message>
    <message>
        <source>其他站的应答</source>
        <translation>reply from another station</translation>
    </message>
    <message>
        <source>功能码与请求不同</source>
        <translation>function code differs from the request</translation>
    </message>
    <message>
        <source>字节数与请求的寄存器数不符</source>
        <translation>byte count does not match the registers requested</translation>
    </message>
    <message>
        <source>写入的回送与请求不同</source>
        <translation>write echo differs from the request</translation>
    </message>
    <message>
        <source>应答之后还有多余的字节</source>
        <translation>extra bytes after the reply</translation>
    </message>
    <message>
        <source>不是记录仪应答的请求</source>
        <translation>not a request the recorder answers</translation>
    </message>
    <message>
        <source>端口未打开</source>
        <translation>port not open</translation>
    </message>
    <message>
        <source>异常应答（代码 %1）</source>
        <translation>exception reply (code %1)</translation>
    </message>
    <message>
        <source>（晚了 %1 ms 以上）</source>
        <translation> (at least %1 ms late)</translation>
    </message>
    <message>
        <source>记录仪的应答比等待时间晚：%1 个应答在时限过后才到达%2，没有采用。请检查线路和记录仪。</source>
        <translation>The recorder answers later than the wait. Replies after the time limit, not used: %1%2. Check the line and the recorder.</translation>
    </message>
    <message>
        <source>非法功能</source>
        <translation>illegal function</translation>
    </message>
    <message>
        <source>非法数据地址</source>
        <translation>illegal data address</translation>
    </message>
    <message>
        <source>非法数据值</source>
        <translation>illegal data value</translation>
    </message>
    <message>
        <source>从站设备故障</source>
        <translation>slave device failure</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>acknowledge</translation>
    </message>
    <message>
        <source>从站设备忙</source>
        <translation>slave device busy</translation>
    </message>
    <message>
        <source>存储奇偶性差错</source>
        <translation>memory parity error</translation>
    </message>
    <message>
        <source>网关路径不可用</source>
        <translation>gateway path unavailable</translation>
    </message>
    <message>
        <source>网关目标设备无响应</source>
        <translation>gateway target device failed to respond</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>（时段开始 %1）</source>
        <translation>(period begins %1)</translation>
    </message>
    <message>
        <source>（时段结束 %1）</source>
        <translation>(period ends %1)</translation>
    </message>
    <message>
        <source>（续）</source>
        <translation> (continued)</translation>
    </message>
    <message>
        <source>%1 天</source>
        <translation>%1 d</translation>
    </message>
    <message>
        <source>%1 小时</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 分钟</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>第 %1 页，共 %2 页</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>%1 至 %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>unknown</translation>
    </message>
    <message>
        <source>记录报告&#x3000;记录仪“%1”（站号 %2）&#x3000;%3</source>
        <translation>Record report   Recorder &quot;%1&quot; (station %2)   %3</translation>
    </message>
    <message>
        <source>记录仪“%1”&#x3000;%2</source>
        <translation>Recorder &quot;%1&quot;   %2</translation>
    </message>
    <message>
        <source>记录报告：记录仪“%1”</source>
        <translation>Record report: recorder &quot;%1&quot;</translation>
    </message>
    <message>
        <source>记录仪：%1&#x3000;&#x3000;站号：%2</source>
        <translation>Recorder: %1    Station: %2</translation>
    </message>
    <message>
        <source>时段：%1</source>
        <translation>Period: %1</translation>
    </message>
    <message>
        <source>记录：%1 条，最早 %2，最晚 %3</source>
        <translation>Records: %1, first %2, last %3</translation>
    </message>
    <message>
        <source>；记录间隔 %1</source>
        <translation>; record interval %1</translation>
    </message>
    <message>
        <source>缺记录：没有</source>
        <translation>Records missing: none</translation>
    </message>
    <message>
        <source>缺记录：%1 处，约 %2 条（见“缺记录”表）</source>
        <translation>Records missing: %1 gaps, about %2 records (see the table &quot;Records missing&quot;)</translation>
    </message>
    <message>
        <source>限值：未给出，不判断超限</source>
        <translation>Limits: none given, nothing judged</translation>
    </message>
    <message>
        <source>限值：%1 中没有站号 %2 的限值，不判断超限</source>
        <translation>Limits: %1 holds no limits of station %2, nothing judged</translation>
    </message>
    <message>
        <source>限值：记录仪的站号未知，不判断超限</source>
        <translation>Limits: the recorder&apos;s station is not known, nothing judged</translation>
    </message>
    <message>
        <source>限值：%1，超出限值 %2 次</source>
        <translation>Limits: %1, outside the limits %2 times</translation>
    </message>
    <message>
        <source>，缺传感器 %1 次</source>
        <translation>, sensor missing %1 times</translation>
    </message>
    <message>
        <source>（见“超出限值”表）</source>
        <translation> (see the table &quot;Outside the limits&quot;)</translation>
    </message>
    <message>
        <source>档案：%1&#x3000;&#x3000;生成于 %2</source>
        <translation>Archive: %1    Made %2</translation>
    </message>
    <message>
        <source>数值不变</source>
        <translation>unchanging</translation>
    </message>
    <message>
        <source>%1 %2 次</source>
        <translation>%1 %2 times</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>各测点的最小值、最大值和平均值</source>
        <translation>Each point&apos;s minimum, maximum and mean</translation>
    </message>
    <message>
        <source>测点</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>记录数</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>最小值时间</source>
        <translation>At</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>最大值时间</source>
        <translation>At</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>缺传感器</source>
        <translation>No sensor</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>缺记录</source>
        <translation>Records missing</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>缺记录前的最后一条</source>
        <translation>Last record before</translation>
    </message>
    <message>
        <source>缺记录后的第一条</source>
        <translation>First record after</translation>
    </message>
    <message>
        <source>约缺条数</source>
        <translation>About missing</translation>
    </message>
    <message>
        <source>相隔</source>
        <translation>Apart</translation>
    </message>
    <message>
        <source>时段结束时仍未恢复</source>
        <translation>not cleared by the period&apos;s end</translation>
    </message>
    <message>
        <source>超出限值：时段内没有</source>
        <translation>Outside the limits: never in the period</translation>
    </message>
    <message>
        <source>超出限值（按 %1）</source>
        <translation>Outside the limits (by %1)</translation>
    </message>
    <message>
        <source>超限</source>
        <translation>Beyond</translation>
    </message>
    <message>
        <source>限值</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>最远值</source>
        <translation>Furthest</translation>
    </message>
    <message>
        <source>第一条超出</source>
        <translation>First outside</translation>
    </message>
    <message>
        <source>报警</source>
        <translation>Raised</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Cleared</translation>
    </message>
    <message>
        <source>记录</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>轮</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>条号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>没有能显示中文的字体，报告没有生成（请安装 fonts-wqy-microhei）</source>
        <translation>No installed font shows Chinese, so no report was made (install fonts-wqy-microhei)</translation>
    </message>
    <message>
        <source>PDF 无法开始绘制，报告没有生成</source>
        <translation>The PDF could not be begun; no report was made</translation>
    </message>
    <message>
        <source>已停止，报告没有生成</source>
        <translation>Stopped; no report was made</translation>
    </message>
</context>
<context>
    <name>RequestBoxes</name>
    <message>
        <source>MODBUS-RTU设置</source>
        <translation>Modbus RTU</translation>
    </message>
    <message>
        <source>设备地址</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>起始地址</source>
        <translation>Start register</translation>
    </message>
    <message>
        <source>功能号</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>数据长度</source>
        <translation>Count</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>波特率</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>当前波特率：       更改为</source>
        <translation>Current code:       New code</translation>
    </message>
    <message>
        <source>当前波特率：</source>
        <translation>Current code:</translation>
    </message>
    <message>
        <source>更改为</source>
        <translation>New code</translation>
    </message>
    <message>
        <source>当前波特率</source>
        <translation>Current code</translation>
    </message>
    <message>
        <source>值对应波特率 1-4800 2-9600 3-14400 4-19200 5-38400</source>
        <translation>Codes: 1-4800 2-9600 3-14400 4-19200 5-38400</translation>
    </message>
    <message>
        <source>第 %1 行</source>
        <translation>row %1</translation>
    </message>
    <message>
        <source>第 %1 至 %2 行</source>
        <translation>rows %1 to %2</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>已取消%1。</source>
        <translation>%1 cancelled.</translation>
    </message>
    <message>
        <source>读参数</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>写参数</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>等待端口空闲……</source>
        <translation>Waiting for the port…</translation>
    </message>
    <message>
        <source>已写入 %1 行。</source>
        <translation>%1 rows written.</translation>
    </message>
    <message>
        <source>端口未打开</source>
        <translation>Port not open</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>%1：%2 行均未发送。</source>
        <translation>%1: none of the %2 rows sent.</translation>
    </message>
    <message>
        <source>%1：已写入%2，%3未发送。</source>
        <translation>%1: %2 written, %3 not sent.</translation>
    </message>
    <message>
        <source>第 %1 行没有得到设备的确认。</source>
        <translation>Not confirmed by the recorder: row %1.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>正在写入第 %1 行（共 %2 行），按 Esc 停止。</source>
        <translation>Writing row %1 of %2; press Esc to stop.</translation>
    </message>
    <message>
        <source>更新到设备</source>
        <translation>Commit</translation>
    </message>
    <message>
        <source>更新硬件</source>
        <translation>Commit</translation>
    </message>
    <message>
        <source>测点</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>统一预设</source>
        <translation>Fill all</translation>
    </message>
    <message>
        <source>顺序预设</source>
        <translation>Fill 1-20</translation>
    </message>
    <message>
        <source>%1 统一预设</source>
        <translation>%1, value for all</translation>
    </message>
    <message>
        <source>传感器类型</source>
        <translation>Sensor type</translation>
    </message>
    <message>
        <source>读所有参数</source>
        <translation>Read all</translation>
    </message>
    <message>
        <source>写入所有参数</source>
        <translation>Write all</translation>
    </message>
    <message>
        <source>以上参数值范围1-99，1为温度 2为湿度 3是气体 4是电压 5是电流</source>
        <translation>Values 1-99: 1 temperature, 2 humidity, 3 gas, 4 voltage, 5 current</translation>
    </message>
    <message>
        <source>RS485轮循设备地址</source>
        <translation>Polled device address</translation>
    </message>
    <message>
        <source>读所有</source>
        <translation>Read all</translation>
    </message>
    <message>
        <source>写所有</source>
        <translation>Write all</translation>
    </message>
    <message>
        <source>以上参数值范围1-20</source>
        <translation>Values 1-20</translation>
    </message>
    <message>
        <source>RS485轮循寄存器起始地址</source>
        <translation>Polled start register</translation>
    </message>
    <message>
        <source>测点数据倍率</source>
        <translation>Data multiplier</translation>
    </message>
    <message>
        <source>RS485轮循数据长度</source>
        <translation>Polled data length</translation>
    </message>
    <message>
        <source>RS485 MODBUS-RTU轮循设备总数</source>
        <translation>Polled devices (RS-485 Modbus RTU)</translation>
    </message>
    <message>
        <source>%1 测点%2</source>
        <translation>%1 point %2</translation>
    </message>
    <message>
        <source>%1 第%2行</source>
        <translation>%1 row %2</translation>
    </message>
    <message>
        <source>年</source>
        <translation>year</translation>
    </message>
    <message>
        <source>月</source>
        <translation>month</translation>
    </message>
    <message>
        <source>日</source>
        <translation>day</translation>
    </message>
    <message>
        <source>时</source>
        <translation>hour</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>sec</translation>
    </message>
    <message>
        <source>设备时钟</source>
        <translation>Recorder clock</translation>
    </message>
    <message>
        <source>写入电脑时钟</source>
        <translation>Write PC time</translation>
    </message>
    <message>
        <source>读时钟</source>
        <translation>Read clock</translation>
    </message>
    <message>
        <source>“%1”没有发送。</source>
        <translation>&quot;%1&quot; was not sent.</translation>
    </message>
    <message>
        <source>读记录时间间隔</source>
        <translation>Read interval</translation>
    </message>
    <message>
        <source>时间间隔</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>设置记录时间间隔</source>
        <translation>Set interval</translation>
    </message>
    <message>
        <source>电脑时钟的年份 %1 不在 2000 到 2099 之间，设备时钟只能记下这些年份。
“写入电脑时钟”没有发送。</source>
        <translation>The computer&apos;s clock is in the year %1, outside 2000 to 2099, the only years the recorder&apos;s clock can hold.
&quot;Write PC time&quot; was not sent.</translation>
    </message>
    <message>
        <source>设备没有确认设备时钟%1的写入，设备时钟没有改变。</source>
        <translation>The recorder did not confirm the write of %1 of its clock; the clock is unchanged.</translation>
    </message>
    <message>
        <source>记录时间间隔</source>
        <translation>Record interval</translation>
    </message>
    <message>
        <source>值范围：1-9999，0时则不记录,当需要两个时间差为整数时，比如定时60秒，此值应设为59，建议此值大于59秒，以保证通讯流畅</source>
        <translation>Values 1-9999 s, 0: no records. For records exactly 60 s apart set 59. Values above 59 keep the line free for other commands.</translation>
    </message>
    <message>
        <source>值为范围1-99</source>
        <translation>Values 1-99</translation>
    </message>
    <message>
        <source>日、时</source>
        <translation>day, hour</translation>
    </message>
    <message>
        <source>分、秒</source>
        <translation>minute, second</translation>
    </message>
    <message>
        <source>%1“%2”</source>
        <comment>one more quoted caption</comment>
        <translation>%1, &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1%2</source>
        <comment>one sentence after another</comment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>SettingsFiles</name>
    <message>
        <source>%1 无法读取：%2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 第 %2 行无法识别。</source>
        <translation>%1 line %2 is not recognised.</translation>
    </message>
    <message>
        <source>%1 缺少第 %2 项。</source>
        <translation>%1 lacks field %2.</translation>
    </message>
    <message>
        <source>%1 的第 %2 项“%3”不是有效的整数。</source>
        <translation>%1 field %2, &quot;%3&quot;, is not a valid whole number.</translation>
    </message>
</context>
<context>
    <name>SharedOptions</name>
    <message>
        <source>端口号（4 或 COM4）、设备路径（如 /dev/ttyUSB0、./recorder.pty）或网络端口（tcp://主机:端口、mbtcp://主机:端口）</source>
        <translation>a port number (4 or COM4), a device path (such as /dev/ttyUSB0, ./recorder.pty) or a network port (tcp://host:port, mbtcp://host:port)</translation>
    </message>
    <message>
        <source>波特率：4800、9600、14400、19200 或 38400</source>
        <translation>baud rate: 4800, 9600, 14400, 19200 or 38400</translation>
    </message>
    <message>
        <source>设备地址，1 到 247</source>
        <translation>station, 1 to 247</translation>
    </message>
    <message>
        <source>程序目录（如服务账户自己的目录）；没有时自动创建并放入默认设置</source>
        <translation>the program folder (a service account&apos;s own, say); made with the default settings when it is not there</translation>
    </message>
    <message>
        <source>端口号 n 的设备是程序目录中 ports.set 里 n 那一行（如 4,&quot;/dev/ttyUSB0&quot;），
没有这一行时为 /dev/ttyS&lt;n-1&gt;。含有 / 的名字或当前目录中存在的文件是从当前目录
算起的路径，其他名字指 /dev 下的设备。tcp://主机:端口 是串口服务器（透明传输 RTU 帧），
mbtcp://主机:端口 是 Modbus TCP 网关（IPv6 地址写在方括号中）；这时波特率只决定静默时间。
没有给出的端口和波特率取自程序目录的 comm.set，
设备地址取自 ModSet.set 的第二项。
程序目录：给出 --folder 时为 DIR；在构建目录中运行时为程序所在的目录；安装后为
$XDG_CONFIG_HOME/recorder-companion（通常是 ~/.config/recorder-companion），
与窗口程序相同，第一次使用时创建并放入 /usr/share/recorder-companion 的默认设置。
</source>
        <translation>Port number n is the device on line n of ports.set in the program folder (such as
4,&quot;/dev/ttyUSB0&quot;), else /dev/ttyS&lt;n-1&gt;. A name with a / in it, or a file in the working
folder, is a path from the working folder; any other name is a device under /dev.
tcp://host:port is a device server (RTU frames passed through), mbtcp://host:port a Modbus
TCP gateway (an IPv6 address in brackets); the baud rate then sets only the quiet times.
A port or baud rate not given comes from comm.set in the program folder, the station from
the second field of ModSet.set.
The program folder: DIR when --folder is given; run from a build tree, the folder of the
program; installed, $XDG_CONFIG_HOME/recorder-companion (usually
~/.config/recorder-companion), as for the window, made at first use with the default
settings of /usr/share/recorder-companion.
</translation>
    </message>
</context>
<context>
    <name>SimOptions</name>
    <message>
        <source>usage: recorder-sim [--link PATH] [--tcp PORT] [--mbtcp PORT] [--station N]...
                   [--records N] [--trace] [--line-time [--turnaround MS]]
                   [--line-rate RATE]
       recorder-sim --help
</source>
        <translation>usage: recorder-sim [--link PATH] [--tcp PORT] [--mbtcp PORT] [--station N]...
                   [--records N] [--trace] [--line-time [--turnaround MS]]
                   [--line-rate RATE]
       recorder-sim --help
</translation>
    </message>
    <message>
        <source>usage: recorder-sim [--link PATH] [--tcp PORT] [--mbtcp PORT] [--station N]...
                   [--records N] [--trace] [--line-time [--turnaround MS]]
                   [--line-rate RATE]
       recorder-sim --help

The data recorder as a Modbus RTU slave on a pseudo-terminal, behind a serial
device server on TCP, or behind a Modbus TCP gateway, on any of them at once. It
prints &quot;serving ADDRESS&quot; for each TCP port, then &quot;ready DEVICE&quot; when it answers
(the terminal&apos;s device, else the first address); point the program&apos;s port at
PATH or the address (ports.set, e.g. 4,&quot;PATH&quot; or 4,&quot;tcp://127.0.0.1:5020&quot;).

  --link PATH       the link to the terminal&apos;s device
  --tcp PORT        RTU over TCP on the loopback address (0: any free port)
  --mbtcp PORT      Modbus TCP on the loopback address (0: any free port); a
                    reply without a good CRC is not passed on, as a gateway
  --line-rate RATE  the rate of the line behind a TCP port (19200)
  --station N       a station address, 1 to 247 (again for more stations;
                    21, the factory address, when none is given)
  --records N       records stored at the start
  --trace           every request and reply on standard output
  --line-time       replies take the line&apos;s time at the rate the program set
                    (behind a TCP port: at --line-rate)
  --turnaround MS   the recorder&apos;s turnaround with --line-time (3 ms)
  --help            this text

Lines on standard input change the recorder&apos;s behaviour: fault MODE [ARG]
[on any|function F|register R|write R|record N|coil C] [after N] [times M],
fault off, the short forms normal, silent, badcrc, garbage, short, late,
exception, once, at, spoil and recordfault, record, set REG VALUE [station S]
and show.
SIGINT or SIGTERM end it and remove the link.
</source>
        <translation>usage: recorder-sim [--link PATH] [--tcp PORT] [--mbtcp PORT] [--station N]...
                   [--records N] [--trace] [--line-time [--turnaround MS]]
                   [--line-rate RATE]
       recorder-sim --help

The data recorder as a Modbus RTU slave on a pseudo-terminal, behind a serial
device server on TCP, or behind a Modbus TCP gateway, on any of them at once. It
prints &quot;serving ADDRESS&quot; for each TCP port, then &quot;ready DEVICE&quot; when it answers
(the terminal&apos;s device, else the first address); point the program&apos;s port at
PATH or the address (ports.set, e.g. 4,&quot;PATH&quot; or 4,&quot;tcp://127.0.0.1:5020&quot;).

  --link PATH       the link to the terminal&apos;s device
  --tcp PORT        RTU over TCP on the loopback address (0: any free port)
  --mbtcp PORT      Modbus TCP on the loopback address (0: any free port); a
                    reply without a good CRC is not passed on, as a gateway
  --line-rate RATE  the rate of the line behind a TCP port (19200)
  --station N       a station address, 1 to 247 (again for more stations;
                    21, the factory address, when none is given)
  --records N       records stored at the start
  --trace           every request and reply on standard output
  --line-time       replies take the line&apos;s time at the rate the program set
                    (behind a TCP port: at --line-rate)
  --turnaround MS   the recorder&apos;s turnaround with --line-time (3 ms)
  --help            this text

Lines on standard input change the recorder&apos;s behaviour: fault MODE [ARG]
[on any|function F|register R|write R|record N|coil C] [after N] [times M],
fault off, the short forms normal, silent, badcrc, garbage, short, late,
exception, once, at, spoil and recordfault, record, set REG VALUE [station S]
and show.
SIGINT or SIGTERM end it and remove the link.
</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>unknown option &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>--link needs a path</source>
        <translation>--link needs a path</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;: a TCP port is 0 to 65535</source>
        <translation>%1 &quot;%2&quot;: a TCP port is 0 to 65535</translation>
    </message>
    <message>
        <source>--line-rate &quot;%1&quot;: 300 to 4000000 bit/s</source>
        <translation>--line-rate &quot;%1&quot;: 300 to 4000000 bit/s</translation>
    </message>
    <message>
        <source>--turnaround &quot;%1&quot;: 0 to 1000 ms</source>
        <translation>--turnaround &quot;%1&quot;: 0 to 1000 ms</translation>
    </message>
    <message>
        <source>--station &quot;%1&quot;: a station address is 1 to 247</source>
        <translation>--station &quot;%1&quot;: a station address is 1 to 247</translation>
    </message>
    <message>
        <source>--records &quot;%1&quot;: the memory holds 0 to %2 records</source>
        <translation>--records &quot;%1&quot;: the memory holds 0 to %2 records</translation>
    </message>
    <message>
        <source>--link PATH, --tcp PORT or --mbtcp PORT is required</source>
        <translation>--link PATH, --tcp PORT or --mbtcp PORT is required</translation>
    </message>
    <message>
        <source>--tcp and --mbtcp need two ports</source>
        <translation>--tcp and --mbtcp need two ports</translation>
    </message>
</context>
<context>
    <name>StateFiles</name>
    <message>
        <source>不是正确的 JSON（第 %1 个字节）：%2</source>
        <translation>not valid JSON (byte %1): %2</translation>
    </message>
    <message>
        <source>键“%1”出现了两次</source>
        <translation>the key &quot;%1&quot; is given twice</translation>
    </message>
    <message>
        <source>%1“%2”应为 %3 到 %4 的整数</source>
        <translation>%1&quot;%2&quot; must be a whole number from %3 to %4</translation>
    </message>
    <message>
        <source>%1缺少“%2”</source>
        <translation>%1&quot;%2&quot; is missing</translation>
    </message>
    <message>
        <source>%1没有这个键“%2”</source>
        <translation>%1no such key &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1应为对象 {…}</source>
        <translation>%1must be an object {…}</translation>
    </message>
    <message>
        <source>%1“piece”不是一条记录的数据</source>
        <translation>%1&quot;piece&quot; is not the data of a record</translation>
    </message>
    <message>
        <source>%1缺少“piece”</source>
        <translation>%1&quot;piece&quot; is missing</translation>
    </message>
    <message>
        <source>应为一个对象 {&quot;series&quot;: …, &quot;number&quot;: …}</source>
        <translation>must be an object {&quot;series&quot;: …, &quot;number&quot;: …}</translation>
    </message>
    <message>
        <source>“piece”不是第 %1 条记录的数据</source>
        <translation>&quot;piece&quot; is not the data of record %1</translation>
    </message>
    <message>
        <source>应为记录的列表 [{&quot;series&quot;: …, &quot;number&quot;: …, &quot;piece&quot;: …}, …]</source>
        <translation>must be a list of records [{&quot;series&quot;: …, &quot;number&quot;: …, &quot;piece&quot;: …}, …]</translation>
    </message>
    <message>
        <source>第 %1 条：</source>
        <translation>entry %1: </translation>
    </message>
</context>
<context>
    <name>StatusPanel</name>
    <message>
        <source>运行状态栏</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>数据采集通讯状态指示</source>
        <translation>Line status</translation>
    </message>
    <message>
        <source>收到的响应</source>
        <translation>Replies received</translation>
    </message>
    <message>
        <source>发出的请求</source>
        <translation>Requests sent</translation>
    </message>
</context>
<context>
    <name>TextExportRead</name>
    <message>
        <source>第 %1 行</source>
        <translation>Line %1</translation>
    </message>
    <message>
        <source>%1不是记录行（应为 &quot;日期 数值 … @条号&quot;）</source>
        <translation>%1 is not a record line (it should be &quot;date values … @number&quot;)</translation>
    </message>
    <message>
        <source>%1的记录号“%2”不是正整数</source>
        <translation>%1: record number &quot;%2&quot; is not a positive whole number</translation>
    </message>
    <message>
        <source>%1 个以上</source>
        <translation>more than %1</translation>
    </message>
    <message>
        <source>%1 个</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 到 %2 个</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>%1有%2数值，不是完整的记录（应有日期、时间和%3数值）</source>
        <translation>%1 has %2 values, not a whole record (a date, a time and %3 values)</translation>
    </message>
    <message>
        <source>%1的日期“%2”不是记录的日期</source>
        <translation>%1: &quot;%2&quot; is not a record date</translation>
    </message>
    <message>
        <source>%1的 %2# 数值“%3”不是数</source>
        <translation>%1: value %2# &quot;%3&quot; is not a number</translation>
    </message>
    <message>
        <source>%1的 %2# 数值“%3”超出记录能存的范围（%4 到 %5）</source>
        <translation>%1: value %2# &quot;%3&quot; is outside what a record can hold (%4 to %5)</translation>
    </message>
    <message>
        <source>%1的记录号 %2 在第 %3 行已经出现过，记录不同</source>
        <translation>%1: record number %2 already stands on line %3 with other values</translation>
    </message>
</context>
<context>
    <name>TrafficLinesView</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>TrafficMonitorWindow</name>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>通讯监视</source>
        <translation>Traffic monitor</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>请求</source>
        <translation>Requests</translation>
    </message>
    <message>
        <source>正确应答</source>
        <translation>Good replies</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Timeouts</translation>
    </message>
    <message>
        <source>CRC 错误</source>
        <translation>CRC errors</translation>
    </message>
    <message>
        <source>异常</source>
        <translation>Exceptions</translation>
    </message>
    <message>
        <source>应答与请求不符</source>
        <translation>Mismatched</translation>
    </message>
    <message>
        <source>迟到</source>
        <translation>Late</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <comment>between two counts</comment>
        <translation>   </translation>
    </message>
    <message>
        <source>保存通讯记录</source>
        <translation>Save traffic</translation>
    </message>
    <message>
        <source>通讯记录未能保存到 %1：%2</source>
        <translation>The traffic could not be saved to %1: %2</translation>
    </message>
    <message>
        <source>System Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>TrafficTexts</name>
    <message>
        <source>不是 Modbus TCP 帧（协议号或长度不对）</source>
        <translation>not a Modbus TCP frame (wrong protocol id or length)</translation>
    </message>
    <message>
        <source>网关发来的帧不应答任何请求</source>
        <translation>frame from the gateway answers no request</translation>
    </message>
    <message>
        <source>网关应答的事务号 %1 不是请求的事务号 %2</source>
        <translation>gateway answered transaction %1, not transaction %2 as asked</translation>
    </message>
    <message>
        <source>网关应答的单元号 %1 不是所问的站 %2</source>
        <translation>gateway answered for unit %1, not for station %2 as asked</translation>
    </message>
    <message>
        <source>网关的帧头没有在时限内收完，已舍弃</source>
        <translation>gateway frame header not complete within the time limit, dropped</translation>
    </message>
    <message>
        <source>网关的帧没有在时限内收完（长度字段说后面还有 %1 字节，只来了 %2），已舍弃</source>
        <translation>gateway frame not complete within the time limit (its length field announced %1 more bytes, %2 came), dropped</translation>
    </message>
    <message>
        <source>不完整的帧之后、所等的帧头之前的字节</source>
        <translation>bytes after an incomplete frame, before the header awaited</translation>
    </message>
    <message>
        <source>应答正确</source>
        <translation>good reply</translation>
    </message>
    <message>
        <source>异常 %1%2</source>
        <translation>exception %1%2</translation>
    </message>
    <message>
        <source>CRC 错误</source>
        <translation>CRC error</translation>
    </message>
    <message>
        <source>应答不完整（%1 / %2 字节）</source>
        <translation>incomplete reply (%1 of %2 bytes)</translation>
    </message>
    <message>
        <source>无应答</source>
        <translation>no reply</translation>
    </message>
    <message>
        <source>其他站的应答（站 %1，请求的是站 %2）</source>
        <translation>reply from another station (station %1; station %2 was asked)</translation>
    </message>
    <message>
        <source>不是本请求的应答（功能码 %1）</source>
        <translation>not a reply to this request (function code %1)</translation>
    </message>
    <message>
        <source>应答与请求不符（字节数 %1，请求的是 %2）</source>
        <translation>reply does not match the request (byte count %1; %2 asked)</translation>
    </message>
    <message>
        <source>应答与请求不符（%1）</source>
        <translation>reply does not match the request (%1)</translation>
    </message>
    <message>
        <source>无法成帧的字节</source>
        <translation>bytes that make no frame</translation>
    </message>
    <message>
        <source>超过时限 %1 ms 后到达的应答，已丢弃</source>
        <translation>reply %1 ms after the time limit, dropped</translation>
    </message>
    <message>
        <source>超过时限后到达的应答，已丢弃</source>
        <translation>reply after the time limit, dropped</translation>
    </message>
    <message>
        <source>未请求而收到的数据，已丢弃</source>
        <translation>data received unasked, dropped</translation>
    </message>
    <message>
        <source>%1，已丢弃</source>
        <translation>%1, dropped</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>接收</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Dropped</translation>
    </message>
    <message>
        <source>%1：</source>
        <comment>a verdict before the bytes</comment>
        <translation>%1:</translation>
    </message>
</context>
<context>
    <name>TrendWindow</name>
    <message>
        <source>1分钟</source>
        <translation>1 min</translation>
    </message>
    <message>
        <source>10分钟</source>
        <translation>10 min</translation>
    </message>
    <message>
        <source>1小时</source>
        <translation>1 h</translation>
    </message>
    <message>
        <source>6小时</source>
        <translation>6 h</translation>
    </message>
    <message>
        <source>24小时</source>
        <translation>24 h</translation>
    </message>
    <message>
        <source>跟随最新</source>
        <translation>Follow newest</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>保存数据</source>
        <translation>Save data</translation>
    </message>
    <message>
        <source>趋势图</source>
        <translation>Trend</translation>
    </message>
    <message>
        <source>设备地址</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>时间跨度</source>
        <translation>Span</translation>
    </message>
    <message>
        <source>拖选或滚轮缩放，右键缩小，方向键移动</source>
        <translation>Drag or scroll to zoom, right-click to zoom out, arrow keys to move</translation>
    </message>
    <message>
        <source>PNG 图片 (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>图片没有生成</source>
        <translation>the picture was not drawn</translation>
    </message>
    <message>
        <source>已保存：%1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>“%1”没有保存：%2</source>
        <translation>&quot;%1&quot; was not saved: %2</translation>
    </message>
</context>
<context>
    <name>UserFiles</name>
    <message>
        <source>%1 已存在，未改写。</source>
        <translation>%1 exists already; not overwritten.</translation>
    </message>
    <message>
        <source>无法创建 %1：%2</source>
        <translation>Cannot create %1: %2</translation>
    </message>
    <message>
        <source>无法读取 %1：%2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>%1 第 %2 行起超出 %3 个用户，已忽略。</source>
        <translation>%1: from line %2 on, more than %3 users; ignored.</translation>
    </message>
    <message>
        <source>%1 第 %2 行（用户“%3”）的密码字段已损坏：%4，该用户无法登录。</source>
        <translation>%1 line %2 (user &quot;%3&quot;): the password field is damaged: %4; this user cannot log in.</translation>
    </message>
    <message>
        <source>另有 %1 个用户的密码字段同样已损坏。</source>
        <translation>%1 more users have a damaged password field too.</translation>
    </message>
    <message>
        <source>无法写入 %1：%2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
</context>
<context>
    <name>WholeFileWrite</name>
    <message>
        <source>%1：%2</source>
        <comment>a step and why it failed</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>这不是普通文件（例如设备或管道），不能整体替换</source>
        <translation>not a regular file (a device or a pipe, say), so it cannot be replaced whole</translation>
    </message>
    <message>
        <source>无法创建临时文件：%1</source>
        <translation>cannot create the temporary file: %1</translation>
    </message>
    <message>
        <source>写入时出错</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>写入磁盘时出错：%1</source>
        <translation>error writing to the disk: %1</translation>
    </message>
    <message>
        <source>无法替换原文件：%1</source>
        <translation>cannot replace the original file: %1</translation>
    </message>
</context>
<context>
    <name>WindowArchive</name>
    <message>
        <source>记录档案</source>
        <translation>Records archive</translation>
    </message>
    <message>
        <source>仍要把它的记录作为新的一段加入“%1”吗？选“否”则不存入档案（改一个记录仪名称再读，可另建一台）。</source>
        <translation>Add its records to &quot;%1&quot; as a new series all the same? &quot;No&quot; stores nothing in the archive (read again with another recorder name to make another recorder).</translation>
    </message>
    <message>
        <source>端口没有打开或已断开：没有读取新记录。</source>
        <translation>The port is not open or was lost: no new records were read.</translation>
    </message>
</context>
<context>
    <name>WindowLibrary</name>
    <message>
        <source>主窗口的程序库无法载入：%1</source>
        <translation>The main window&apos;s library cannot be loaded: %1</translation>
    </message>
    <message>
        <source>主窗口的程序库无法载入：%1 中没有入口 %2，程序库与程序不是同一版本。</source>
        <translation>The main window&apos;s library cannot be loaded: %1 has no entry %2; the library and the program are not the same version.</translation>
    </message>
</context>
</TS>
