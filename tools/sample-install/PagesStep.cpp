// The local pages of the main menu's exam-information area and of the help program.
#include "SampleInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace sample {

namespace {

// Style sheet that html() places in the head of each page. As a raw literal it reaches the file as
// typed, line breaks and quotes included, but it may not contain a closing parenthesis directly
// followed by a double quote, which would end the literal.
const char16_t kStyle[] =
    uR"(<style>
body { font-family: "Noto Sans CJK SC", sans-serif; color: #1d2b3c; margin: 12px; }
h1 { color: #0c3363; font-size: 20px; border-bottom: 2px solid #f28c1c; padding-bottom: 4px; }
h2 { color: #1f66b5; font-size: 16px; margin-top: 16px; }
p, li { font-size: 14px; line-height: 160%; }
table { border-collapse: collapse; }
td, th { border: 1px solid #c6d6ea; padding: 4px 8px; font-size: 14px; }
th { background: #e3eefa; }
code { font-family: "Liberation Mono", monospace; color: #8a3b00; }
</style>)";

// Joins title, style and body into one page without escaping anything. Title and body count as
// markup, so a literal ampersand or angle bracket in them has to be written as an entity, as
// kExperience does for the ampersand of scanf.
QByteArray html(const char16_t* title, const char16_t* body)
{
    const QString page = QStringLiteral("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><title>")
                         + QString::fromUtf16(title) + QStringLiteral("</title>") + QString::fromUtf16(kStyle)
                         + QStringLiteral("</head><body>") + QString::fromUtf16(body)
                         + QStringLiteral("</body></html>\r\n");
    // The bytes have to be UTF-8 because the meta element above declares that charset; another
    // encoding would garble the Chinese text.
    return page.toUtf8();
}

// Replaces the page at a path relative to the program folder, or creates it. Throws with the full
// path when the file cannot be opened or not all bytes are accepted.
void writePage(const InstallContext& ctx, const QString& relative, const QByteArray& bytes)
{
    const QString path = QDir(ctx.tarvoDir).filePath(relative);
    // QFile does not create missing folders, so for bookweb/a/kaoshidagang.htm the folder
    // bookweb/a must exist first. If that fails, the open below fails too and reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // The write is tried only after a successful open. It returns -1 on an error and a smaller
    // count on a partial write, so the one comparison catches both.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// The marks in the table (30, 30 and 40) add up to the 100 named in the closing paragraph, so
// change them together. The 90 minutes stated there appear again in kExperience.
const char16_t kSyllabus[] = uR"(
<h1>C语言程序设计 考试大纲（上机部分）</h1>
<h2>一、基本要求</h2>
<ol>
<li>熟悉 Visual C++ 6.0 集成开发环境，能在其中打开、编辑、编译、连接和运行C程序。</li>
<li>掌握结构化程序设计的方法，具有良好的程序设计风格。</li>
<li>掌握程序设计中简单的数据结构和算法，并能阅读简单的程序。</li>
<li>能够找出并改正程序中的语法错误和逻辑错误。</li>
</ol>
<h2>二、考试内容</h2>
<ol>
<li><b>C语言程序的结构</b>：main函数与其他函数，头文件，源程序的书写格式。</li>
<li><b>数据类型及其运算</b>：整型、实型、字符型常量与变量；算术、关系、逻辑、赋值、自增自减、条件、逗号运算；类型转换。</li>
<li><b>基本语句</b>：表达式语句、复合语句；<code>printf</code>、<code>scanf</code>、<code>getchar</code>、<code>putchar</code> 的使用。</li>
<li><b>选择结构</b>：<code>if</code> 语句、<code>switch</code> 语句及其嵌套。</li>
<li><b>循环结构</b>：<code>for</code>、<code>while</code>、<code>do-while</code>；<code>break</code> 与 <code>continue</code>；循环的嵌套。</li>
<li><b>数组</b>：一维和二维数组的定义、初始化和引用；字符串与字符数组；常用字符串函数。</li>
<li><b>函数</b>：定义、调用、参数传递（值传递与地址传递）、返回值；递归；局部变量与全局变量；存储类别。</li>
<li><b>编译预处理</b>：宏定义、文件包含。</li>
<li><b>指针</b>：地址与指针变量；指针与数组、字符串、函数；指针数组、指向指针的指针。</li>
<li><b>结构体与共用体</b>：结构体类型、结构体数组、指向结构体的指针；用指针处理单向链表。</li>
<li><b>位运算</b>：位运算符的含义和简单应用。</li>
<li><b>文件操作</b>：<code>fopen</code>、<code>fclose</code>、<code>fgetc</code>、<code>fputc</code>、<code>fprintf</code>、<code>fscanf</code>、<code>fread</code>、<code>fwrite</code> 等。</li>
</ol>
<h2>三、上机考试题型与分值</h2>
<table>
<tr><th>题型</th><th>要求</th><th>分值</th></tr>
<tr><td>程序填空题</td><td>在程序中标有下划线的位置填入正确的内容，使程序得出正确结果</td><td>30分</td></tr>
<tr><td>程序改错题</td><td>改正标有 /**found**/ 的下一行中的错误，不得增删行或改动程序结构</td><td>30分</td></tr>
<tr><td>程序设计题</td><td>在指定函数的花括号中编写若干语句，实现题目要求的功能</td><td>40分</td></tr>
</table>
<p>上机考试时间为90分钟，满分100分。)"
    uR"(所有题目都在考生文件夹中完成，考试系统在交卷后根据考生文件夹中的源程序自动评分。</p>
)";

// Where the literal is closed and reopened in mid-paragraph, the compiler joins the parts with
// nothing between them. A line break inside the literal would instead end up in the HTML as white
// space within the Chinese sentence. The file names given here, blank1.c, modi1.c and prog1.c, are
// also painted on the file buttons in PracticePictures.cpp.
const char16_t kIntroduction[] = uR"(
<h1>上机考试介绍</h1>
<h2>考试流程</h2>
<ol>
<li><b>登录</b>：输入准考证号，核对姓名和身份证号等信息。</li>
<li><b>阅读考试须知</b>：了解题型、分值和时间，确认后开始考试，系统开始计时。</li>
<li><b>答题</b>：在题目窗口中阅读试题，点击“考生文件夹”或题目中的按钮，用 Visual C++ 6.0 打开对应的源程序进行修改。</li>
<li><b>交卷</b>：完成全部题目后点击“交卷”；时间用完时系统自动交卷。</li>
</ol>
<h2>考生文件夹</h2>
<p>考试系统把本次考试的全部源程序放在考生文件夹中，例如 <code>blank1.c</code>（程序填空题）、)"
    uR"(<code>modi1.c</code>（程序改错题）、<code>prog1.c</code>（程序设计题）。评分只检查考生文件夹中的这些文件，)"
    uR"(因此必须在原位置修改并保存，不能另存到其他文件夹，也不能改变文件名。</p>
<h2>三种题型的答题方法</h2>
<p><b>程序填空题</b>：程序中 <code>___1___</code>、<code>___2___</code>、<code>___3___</code> 处需要填入内容。)"
    uR"(把下划线和编号整体替换为正确的表达式或语句，不要改动其他代码。填好后编译运行，检查结果是否正确。</p>
<p><b>程序改错题</b>：每个 <code>/**********found**********/</code> 标记的下一行中有一处错误。)"
    uR"(只修改这一行，不要删除标记行，也不要增加或删除其他行。</p>
<p><b>程序设计题</b>：只在指定函数的花括号中编写代码，<code>main</code> 函数和其他函数中的内容不要改动。)"
    uR"(程序中通常有把结果写入输出文件的函数，必须运行一次程序，才能生成评分所需的输出。</p>
<h2>评分方法</h2>
<p>交卷后系统自动评分：填空题和改错题按每个填空位置或错误位置分别给分；程序设计题根据编写的代码和运行结果给分。)"
    uR"(本软件在每次练习后显示各题得分、评分说明和参考答案，帮助您找到失分的原因。</p>
)";

// The heading promises ten rules and the list holds ten items, so adding or dropping one means
// changing the heading as well.
const char16_t kExperience[] = uR"(
<h1>考试心得：上机考试的十条经验</h1>
<ol>
<li><b>先看清考生文件夹。</b>开始答题前确认源程序所在的位置，修改后一定要按 Ctrl+S 保存在原处。</li>
<li><b>每道题都要编译。</b>编译通过才说明没有语法错误；有警告时也要看一看，很多逻辑错误会以警告的形式出现。</li>
<li><b>填空题先读懂整个程序。</b>从 <code>main</code> 函数看起，弄清每个变量的含义，再根据上下文决定填什么。)"
    uR"(常见的填空内容有循环条件、数组下标、函数返回值和指针运算。</li>
<li><b>改错题只改标记的下一行。</b>常见错误有：分号缺失、<code>=</code> 与 <code>==</code> 混用、)"
    uR"(循环边界差一、类型声明错误、<code>scanf</code> 漏写 <code>&amp;</code>、函数首部写错。</li>
<li><b>不要删除 found 标记行</b>，也不要增加或删除行，否则评分时可能找不到对应的位置。</li>
<li><b>设计题先写出思路。</b>在纸上写出算法步骤，再动手编程；注意变量要初始化，循环要有正确的起点和终点。</li>
<li><b>设计题一定要运行一次。</b>很多题目的 <code>main</code> 函数会调用输出函数把结果写入文件，不运行就没有结果文件。</li>
<li><b>输入数据要按提示输入。</b>运行程序时如果需要输入，请严格按照题目给出的格式输入，输入完成后按回车。</li>
<li><b>合理分配时间。</b>90分钟完成三道题时间充裕：先做有把握的题，遇到困难的题先跳过，最后再回头检查。</li>
<li><b>交卷前再检查一遍。</b>确认三道题都已保存、都能编译运行；关闭 Visual C++ 6.0 时如提示保存，选择“是”。</li>
</ol>
<p>多做练习、认真分析每次的评分结果，是通过上机考试最可靠的方法。祝您考试顺利！</p>
)";

// The three tier names in this text are the ones levelPassPicker paints on its panels; renaming a
// tier means editing both places.
const char16_t kHelp[] = uR"(
<h1>Kavrin 上机考试模拟软件 帮助</h1>
<h2>主界面</h2>
<p>窗口顶部有三个区域：<b>模拟软件</b>、<b>视频专区</b>和<b>考试信息</b>。“模拟软件”下分为“上机”和“笔试”两个选项卡。)"
    uR"(在左侧选择一个项目，右侧会显示它的说明，点击右下角的按钮即可进入。</p>
<h2>上机</h2>
<ul>
<li><b>综合训练</b>：按基础篇、达标篇、优秀篇选择一套题目练习；“继续做题”打开上次练习的题目，考生文件夹中的内容保持不变。</li>
<li><b>模拟考试</b>：按正式考试的流程登录、抽题、计时和交卷。</li>
<li><b>学习笔记</b>：查看练习时记下的笔记。</li>
</ul>
<h2>笔试</h2>
<ul>
<li><b>强化训练</b>、<b>历年真题</b>：选择一套试卷，限时作答并自动评分。</li>
<li><b>错题库</b>：复习做错的题目；<b>答题再现</b>：查看保存的答卷。</li>
<li><b>公共基础知识</b>：阅读公共基础知识各章要点。</li>
</ul>
<h2>其他</h2>
<p>点击窗口背景并拖动可以移动窗口；右上角的按钮用于最小化和退出程序。</p>
)";

}  // namespace

namespace {
// Writes the four pages one after the other and overwrites earlier copies. The first failure
// throws, so pages written before it stay in place and the later ones are not attempted.
void installPages(const InstallContext& ctx)
{
    writePage(ctx, QStringLiteral("bookweb/a/kaoshidagang.htm"), html(u"考试大纲", kSyllabus));
    writePage(ctx, QStringLiteral("bookweb/a/kaoshijieshao.htm"), html(u"考试介绍", kIntroduction));
    writePage(ctx, QStringLiteral("bookweb/考试心得/1.htm"), html(u"考试心得", kExperience));
    writePage(ctx, QStringLiteral("help/帮助.htm"), html(u"帮助", kHelp));
}

}  // namespace

InstallStep tarvoPagesStep()
{
    return {"Tarvo pages", &installPages};
}

}  // namespace sample
