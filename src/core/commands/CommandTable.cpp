/*
 * Describes the editor's commands as one flat list of rows and looks them up by name. buildTable()
 * appends the rows menu by menu, each naming its menu or submenu as parent, and ends with the
 * toolbar buttons that have no menu entry. A command that is both a menu entry and a button is a
 * single row with a second name, its twin. The list is built on first use and then shared
 * unchanged, so findCommand() can hand out pointers into it and twinOf() can index it once.
 */
#include "core/commands/CommandTable.h"

#include "core/io/TextEncoding.h"

#include <QHash>

namespace {

using A = CommandAction;
namespace N = CommandNote;

// Collects the rows in order. The adders that return a row give a reference into the list, so that
// the caller can set what has no parameter, such as index, notes or twin. The next append may move
// the list's storage, so such a reference must be used up before another row is added.
struct TableBuilder {
    QList<CommandRow> rows;

    CommandRow& add(const QString& parent, const QString& item, const QString& caption,
                     const QString& shortcut, A action, const QString& left = {},
                     const QString& right = {})
    {
        CommandRow row;
        row.parent = parent;
        row.item = item;
        row.caption = caption;
        row.shortcut = shortcut;
        row.action = action;
        row.left = left;
        row.right = right;
        rows.append(row);
        // The list holds a copy of the local row, so the reference has to be to that copy; changes
        // to the local one would be lost.
        return rows.last();
    }
    CommandRow& pair(const QString& parent, const QString& item, const QString& caption,
                      const QString& shortcut, const QString& left, const QString& right)
    {
        return add(parent, item, caption, shortcut, A::Pair, left, right);
    }
    CommandRow& file(const QString& parent, const QString& item, const QString& caption,
                      const QString& shortcut, FileCommand command)
    {
        CommandRow& row = add(parent, item, caption, shortcut, A::File);
        row.file = command;
        return row;
    }
    CommandRow& window(const QString& parent, const QString& item, const QString& caption,
                        const QString& shortcut, WindowCommand command)
    {
        CommandRow& row = add(parent, item, caption, shortcut, A::Window);
        row.window = command;
        return row;
    }
    // A separator has no item name, so findCommand(), which turns down the empty text, can never
    // return one.
    void separator(const QString& parent) { add(parent, {}, {}, {}, A::Separator); }
    void submenu(const QString& parent, const QString& item, const QString& caption)
    {
        // The item given here is the text that the submenu's own entries name as their parent:
        // "bulletshape" is a row under Format and the parent of "shape_1". The two must be spelt
        // alike.
        add(parent, item, caption, {}, A::Submenu);
    }
    // A toolbar button with no menu entry.
    CommandRow& button(const QString& name, const QString& caption, const QString& left,
                        const QString& right, unsigned notes)
    {
        // The button's name goes into item, not into twin, and the parent stays empty.
        // findCommand("Command26") therefore finds the Link button by its item, while
        // twinOf("Command26") gives the empty text.
        CommandRow& row = pair({}, name, caption, {}, left, right);
        row.notes = notes;
        return row;
    }
};

// Gives a menu row its toolbar button: from then on findCommand() finds the same row under either
// name, so "Open" and "SSCommand2" lead to one command. The row is passed back so that notes can
// be set in the same statement.
CommandRow& twin(CommandRow& row, const QString& button, const QString& caption)
{
    row.twin = button;
    row.twinCaption = caption;
    return row;
}

// Rows of one parent keep the order in which they are added here but need not stand together. Item
// and twin names share one name space, in which findCommand() takes the first match, so a name
// used twice would hide the later row.
QList<CommandRow> buildTable()
{
    TableBuilder t;
    // These texts must equal the names in menuBarTable(), letter case included, because the parent
    // text is what ties a row to its menu.
    const QString doc = QStringLiteral("Document");
    const QString fmt = QStringLiteral("Format");
    const QString sty = QStringLiteral("Style");
    const QString eff = QStringLiteral("Effects");
    const QString sym = QStringLiteral("menusymbol");

    // File
    const QString file = QStringLiteral("Filemenuitem");
    twin(t.file(file, "Open", "Open...", "Ctrl+O", FileCommand::Open), "SSCommand2", "Open");
    twin(t.file(file, "save", "Save", "Ctrl+S", FileCommand::Save), "SSCommand1", "Save");
    t.file(file, "saveas", "Save as...", "", FileCommand::SaveAs);
    t.separator(file);
    t.file(file, "saveastemplate", "Save as Template", "", FileCommand::SaveAsTemplate);
    t.separator(file);
    t.file(file, "clearpage", "Clear Page", "Ctrl+N", FileCommand::ClearPage);
    t.file(file, "clearallpages", "Clear All Pages", "", FileCommand::ClearAllPages);
    t.separator(file);
    // Six numbered places whose captions are no more than the number: i = 3 gives item "old_3",
    // caption "3." and index 3. All six share one file command, so index is what tells them apart,
    // and it counts from 1.
    for (int i = 1; i <= 6; ++i)
        t.file(file, QStringLiteral("old_%1").arg(i), QStringLiteral("%1.").arg(i), "",
               FileCommand::OpenRecent)
            .index = i;
    t.separator(file);
    t.window(file, "close", "Close", "", WindowCommand::Close);

    // Edit
    const QString edit = QStringLiteral("edit");
    twin(t.add(edit, "undo", "Undo", "Ctrl+U", A::Undo), "SSCommand3", "Undo");
    // The page's edit history, apart from the one-level insertion undo above.
    t.file(edit, "undoedit", "Undo Edit", "Alt+Backspace", FileCommand::UndoEdit);
    t.file(edit, "redoedit", "Redo Edit", "Alt+Shift+Backspace", FileCommand::RedoEdit);
    t.separator(edit);
    t.window(edit, "cut", "Cut", "", WindowCommand::Cut);
    t.window(edit, "copy", "Copy", "", WindowCommand::Copy);
    t.window(edit, "paste", "Paste", "", WindowCommand::Paste);
    t.window(edit, "striptags", "Strip tags", "", WindowCommand::StripTags);
    t.separator(edit);
    t.add(edit, "find", "Find...", "", A::Dialog);
    // The toolbar's find button acts on the mouse press: left searches on,
    // another button opens the Find dialog.
    twin(t.window(edit, "findnext", "Find Next...", "Ctrl+J", WindowCommand::FindNext),
         "SSCommand5", "Find")
        .notes = N::OtherButton | N::OnPress;
    t.window(edit, "findprevious", "Find Previous...", "Ctrl+Shift+J", WindowCommand::FindPrevious);
    t.add(edit, "replace", "Replace...", "", A::Dialog);
    // Ctrl+G is the label dialog's.
    t.add(edit, "gotoline", "Go to Line...", "Ctrl+Shift+G", A::Dialog);
    t.window(edit, "gotomatchingtag", "Go to Matching Tag", "Ctrl+Shift+M", WindowCommand::GoToMatchingTag);
    t.separator(edit);
    t.window(edit, "wordwrap", "Word Wrap", "", WindowCommand::WordWrap).notes = N::Checkable;

    // Document
    t.pair(doc, "html", "HTML", "", "<Html>", "</Html>");
    t.pair(doc, "head", "Head", "Ctrl+Shift+F11", "<Head>", "</Head>");
    t.pair(doc, "title", "Title", "", "<Title>", "</Title>");
    t.pair(doc, "mbase", "Base", "", "<Base href=http://", ">");
    t.separator(doc);
    t.add(doc, "Body", "Body...", "Ctrl+Shift+F12", A::Dialog);
    t.pair(doc, "comment", "Comment", "", "<!--", "-->");
    t.separator(doc);
    t.file(doc, "standard", "Standard Template", "", FileCommand::StandardTemplate);
    // Each encoding twice: to read the page's file in, and to save the page in.
    t.submenu(doc, "encodingmenu", "Encoding");
    const struct {
        const char* submenu;
        const char* caption;
        FileCommand command;
    } encodingLists[] = {
        {"reopenencoding", "Reopen with Encoding", FileCommand::ReopenWithEncoding},
        {"saveencoding", "Save with Encoding", FileCommand::SaveWithEncoding},
    };
    // The submenu's item serves three times: as its own name, as the parent of its entries and as
    // the prefix of their names, as in "saveencoding_0".
    for (const auto& list : encodingLists) {
        t.submenu(QStringLiteral("encodingmenu"), list.submenu, list.caption);
        for (int i = 0; i < kEncodingCount; ++i) {
            CommandRow& row = t.file(list.submenu, QStringLiteral("%1_%2").arg(list.submenu).arg(i),
                                     encodingCaption(TextEncoding(i)), "", list.command);
            // Counted from 0, unlike the other numbered entries, because it is the same number
            // that is cast to TextEncoding for the caption. It must stay equal to the
            // enumeration's value.
            row.index = i;
            row.notes = CommandNote::Checkable;
        }
    }
    t.separator(doc);
    t.add(doc, "checkpage", "Check Page", "Shift+F5", A::Dialog);
#ifdef TAGLOOM_PREVIEW
    // The row exists only when the macro is defined; without it findCommand("preview") returns
    // null, so callers must be ready for that.
    t.add(doc, "preview", "Preview", "Shift+F4", A::Dialog);
#endif
    twin(t.window(doc, "viewinbrowser", "View in Browser", "F4", WindowCommand::ViewInBrowser),
         "SSCommand6", "View");

    // Format
    twin(t.pair(fmt, "Paragraph", "Paragraph", "Ctrl+Ins", "<P>", "</P>"), "Command14", "P");
    // A lone tag has nothing to close after a selection. commandStateFor() disables the items
    // marked NoSelection while text is selected, but it lists them by name and does not read this
    // note, so a change here needs the matching change there.
    twin(t.pair(fmt, "Breakinsert", "Break", "Shift+Ins", "<Br>", ""), "Command16", "Br").notes =
        N::NoSelection;
    // netscapeCommandState() names this item and "blink" itself, without looking at the note, so
    // the names there and the notes here have to be kept in step.
    t.pair(fmt, "Nobreak", "No Break", "Ctrl+Q", "<Nobr>", "</Nobr>").notes = N::Netscape;
    twin(t.pair(fmt, "preform", "Preform", "Ctrl+P", "<Pre>", "</Pre>"), "Command25", "Pre");
    // Left and right stay empty because the pair is no fixed text: it depends on the centre style
    // in PairContext. In the same way list items depend on the bullet shape, and Insert Date and
    // Insert Time on the current time.
    twin(t.add(fmt, "centre", "Centre", "Ctrl+R", A::Centre), "Command15", "Ctr");
    t.pair(fmt, "rightjustify", "Right Justify", "", "<P align=right>", "</P>");
    t.separator(fmt);
    twin(t.pair(fmt, "glossary", "Glossary", "Ctrl+Shift+F1", "<DL>", "</DL>"), "Command38", "DL");
    twin(t.pair(fmt, "glossaryhead", "Glossary Header", "Ctrl+Shift+F2", "<DT>", "</DT>"),
         "Command39", "DT");
    twin(t.pair(fmt, "glossarybody", "Glossary Body", "Ctrl+Shift+F3", "<DD>", "</DD>"),
         "Command40", "DD");
    t.separator(fmt);
    twin(t.pair(fmt, "orderedlist", "Ordered List", "Ctrl+Shift+F4", "<OL>", "</OL>"),
         "Command37", "OL");
    twin(t.pair(fmt, "unorderedlist", "Unordered List", "Ctrl+Shift+F5", "<UL>", "</UL>"),
         "Command36", "UL");
    t.pair(fmt, "listheading", "List Heading", "Shift+F6", "<LH>", "</LH>");
    twin(t.add(fmt, "listbullet", "List Item", "Shift+F7", A::ListItem), "Command17", "List")
        .notes = N::NoSelection;
    t.submenu(fmt, "bulletshape", "Bullet Shape");
    const QStringList shapes = {"Default", "Circle", "Square", "Disc"};
    // Counts from 1 because PairContext::bulletShape and bulletShapeCaption() do, hence the i - 1
    // into the list: i = 3 gives "shape_3", "Square" and index 3.
    for (int i = 1; i <= shapes.size(); ++i)
        t.add("bulletshape", QStringLiteral("shape_%1").arg(i), shapes[i - 1], "", A::BulletShape)
            .index = i;
    t.separator(fmt);
    t.add(fmt, "table", "Table Tagloom...", "Ctrl+Y", A::Dialog);
    t.add(fmt, "form", "Form Tagloom...", "Ctrl+Z", A::Dialog);

    // Style
    t.add(sty, "mainheading", "Heading...", "", A::Dialog);
    t.submenu(sty, "fontsizemenu", "Font Size");
    // Entry captions by index; the toolbar's six size buttons are twins of entries 5 to 10.
    const QStringList sizes = {"+7", "+6", "+5", "+4", "+3", "+2", "+1", "-1", "-2", "-3"};
    // Read in parallel with the sizes, place by place, so both lists must have the same length; a
    // shorter one here would be read past its end. An empty text means that the size has no
    // button.
    const QStringList sizeButtons = {"", "", "", "", "Command8", "Command9", "Command10",
                                     "Command13", "Command12", "Command11"};
    for (int i = 1; i <= sizes.size(); ++i) {
        // For i = 5 this is "fontsz_5" with caption "+3" and left tag "<Font Size=+3>", and its
        // button is Command8. For i = 8 it is "-1" with Command13, as the button numbers run
        // downwards for the negative sizes.
        CommandRow& row = t.pair("fontsizemenu", QStringLiteral("fontsz_%1").arg(i),
                                  sizes[i - 1], "", "<Font Size=" + sizes[i - 1] + ">", "</Font>");
        if (!sizeButtons[i - 1].isEmpty())
            twin(row, sizeButtons[i - 1], sizes[i - 1]);
    }
    t.separator(sty);
    twin(t.pair(sty, "bold", "Bold", "Ctrl+B", "<B>", "</B>"), "Command18", "B");
    t.pair(sty, "strong", "Strong", "", "<Strong>", "</Strong>");
    twin(t.pair(sty, "italic", "Italic", "Ctrl+I", "<I>", "</I>"), "Command19", "It");
    twin(t.pair(sty, "underline", "Underline", "Ctrl+W", "<U>", "</U>"), "Command20", "U");
    t.pair(sty, "strike", "Strike Through", "", "<S>", "</S>");
    t.pair(sty, "emphasize", "Emphasize", "Ctrl+F", "<Em>", "</Em>");
    t.pair(sty, "keyboard", "Keyboard", "Ctrl+D", "<Kbd>", "</Kbd>");
    twin(t.pair(sty, "code", "Code", "Ctrl+K", "<Code>", "</Code>"), "Command24", "Cd");
    twin(t.pair(sty, "big", "Big ", "", "<Big>", "</Big>"), "Command21", "Big");
    twin(t.pair(sty, "small", "Small", "", "<Small>", "</Small>"), "Command23", "Sml");
    twin(t.pair(sty, "superscript", "Superscript", "", "<Sup>", "</Sup>"), "Command22", "Sup");
    twin(t.pair(sty, "subscript", "Subscript", "", "<Sub>", "</Sub>"), "Command1", "Sub");
    t.pair(sty, "quote", "Short quotation", "", "<Q>", "</Q>");
    t.pair(sty, "variable", "Variable", "", "<Var>", "</Var>");
    t.pair(sty, "Definition", "Definition", "", "<Dfn>", "</Dfn>");
    t.pair(sty, "Fixedwidth", "Teletype (Fixed Width)", "", "<TT>", "</TT>");
    t.pair(sty, "Sample", "Sample", "", "<Samp>", "</Samp>");
    t.pair(sty, "blink", "Blink", "", "<Blink>", "</Blink>").notes = N::Netscape;

    // Effects
    t.add(eff, "linkto", "Link...", "Ctrl+L", A::Dialog);
    // The mail-to dialog, which otherwise only the "Mail" button opens.
    t.add(eff, "email", "E-mail....", "Ctrl+E", A::Dialog);
    t.add(eff, "labelinsert", "Label...", "Ctrl+G", A::Dialog).notes = N::NoSelection;
    t.add(eff, "imageinsert", "Image...", "Ctrl+M", A::Dialog).notes = N::NoSelection;
    t.submenu(eff, "internalimage", "Internal Image");
    // Each entry puts a built-in image name (`left`) into the image dialog.
    const struct { const char* item; const char* caption; const char* image; } images[] = {
        {"imgindex", "Index", "internal-gopher-index"},
        {"imgimage", "Image", "internal-gopher-image"},
        {"imgfolder", "Folder", "internal-gopher-menu"},
        {"imgmovie", "Movie", "internal-gopher-movie"},
        {"imgsound", "Sound", "internal-gopher-sound"},
        {"imgdocument", "Document", "internal-gopher-telnet"},
        {"imgcomputer", "Computer", "internal-gopher-unknown"},
    };
    // Here left is an argument for the dialog and no tag, so code that reads left as text to
    // insert has to look at the action first.
    for (const auto& img : images)
        t.add("internalimage", img.item, img.caption, "", A::Dialog, img.image);
    t.add(eff, "line1", "Line...", "Ctrl+H", A::Dialog).notes = N::NoSelection;
    t.separator(eff);
    t.pair(eff, "Isindex", "Isindex", "", "<Isindex>", "").notes = N::NoSelection;
    t.separator(eff);
    // Carries no NoSelection note because the rule is finer: with text selected, commandStateFor()
    // still enables it as long as the last right tag was not empty.
    twin(t.add(eff, "repeattag", "Repeat Last Tag", "F8", A::Repeat), "SSCommand4", "Repeat");
    t.separator(eff);
    t.add(eff, "insertdate", "Insert Date", "", A::Date).notes = N::NoSelection;
    t.add(eff, "inserttime", "Insert Time", "", A::Time).notes = N::NoSelection;

    // Symbol: every entry a lone reference.
    auto entity = [&](const QString& parent, const QString& item, const QString& caption,
                      const QString& shortcut, const QString& text) {
        // The empty right text makes it a lone insertion. The row is not passed on, so a symbol
        // added this way gets no twin, index or notes.
        t.pair(parent, item, caption, shortcut, text, "");
    };
    entity(sym, "copyright", "Copyright", "Shift+F9", "&copy;");
    entity(sym, "registered", "Registered", "Shift+F11", "&reg;");
    entity(sym, "leftab", "Left Angle Bracket", "", "&lt;");
    entity(sym, "rightab", "Right Angle Bracket", "", "&gt;");
    t.submenu(sym, "maths", "Maths");
    entity("maths", "plusorminus", "Plus or Minus", "", "&#177;");
    entity("maths", "power1", "Power1", "", "&#185;");
    entity("maths", "squared", "Squared", "", "&#178;");
    entity("maths", "cubed", "Cubed", "", "&#179;");
    entity("maths", "quarter", "Quarter", "", "&#188;");
    entity("maths", "Half", "Half", "Shift+F12", "&#189;");
    entity("maths", "threequarters", "Three Quarters", "", "&#190;");
    // Back in the Symbol menu itself: the parent text alone decides where a row belongs, so the
    // submenu before it needs no closing step.
    entity(sym, "yen", "Yen", "", "&#165;");
    entity(sym, "cent", "Cent", "", "&#162;");
    entity(sym, "invexclamation", "Inverted Exclamation Mark", "", "&#161;");
    entity(sym, "invquestion", "Inverted Question Mark", "", "&#191;");
    // Accented letters: "&", the entry's letter, the submenu's suffix.
    struct Accent { const char* submenu; const char* caption; const char* array;
                    const char* suffix; const char* letters; };
    // The position of a letter gives the number in its item name, so inserting one in the middle
    // would rename those after it. Grave has only five letters here because its "y" goes by the
    // name "gsrave", which the numbering would not produce; it is added after the loop and still
    // comes last among the Grave entries.
    const Accent accents[] = {
        {"acute", "Acute", "sacute", "acute;", "aeiouy"},
        {"grave", "Grave", "sgrave", "grave;", "aeiou"},
        {"circumflex", "Circumflex", "scirc", "circ;", "aeiouy"},
    };
    for (const Accent& a : accents) {
        t.submenu(sym, a.submenu, a.caption);
        const QString letters = QString::fromLatin1(a.letters);
        for (int i = 1; i <= letters.size(); ++i) {
            const QString letter = letters.mid(i - 1, 1);
            // For the second Acute letter this gives item "sacute_2", caption "e" and the text
            // "&eacute;". The suffix brings the closing semicolon with it.
            entity(a.submenu, QStringLiteral("%1_%2").arg(a.array).arg(i), letter, "",
                   "&" + letter + a.suffix);
        }
    }
    // The sixth Grave entry follows the same rule as its neighbours.
    entity("grave", "gsrave", "y", "", "&ygrave;");
    entity(sym, "cedil", "Cedil", "", "&ccedil;");
    t.add(sym, "asciichar", "ASCII Character", "", A::Dialog);
    entity(sym, "nonebreakspace", "None Breaking Space", "", "&nbsp;");

    // Custom
    const QString custom = QStringLiteral("custom");
    // Checkable says only that the command can show a tick. Whether it is ticked now cannot be
    // kept in the row, since the table is shared and constant.
    t.window(custom, "toolbar", "Toolbar", "F5", WindowCommand::Toolbar).notes = N::Checkable;
    t.add(custom, "customtoolbox", "Custom Toolbox...", "F6", A::Dialog);
    t.window(custom, "netscapetags", "Netscape Tags", "F9", WindowCommand::NetscapeTags).notes =
        N::Checkable;
    t.window(custom, "autohelp", "Auto Help", "F11", WindowCommand::AutoHelp).notes = N::Checkable;
    t.window(custom, "colourtags", "Colour Tags", "", WindowCommand::ColourTags).notes =
        N::Checkable;
    t.window(custom, "checkasitype", "Check as I Type", "", WindowCommand::CheckAsIType).notes =
        N::Checkable;
    t.window(custom, "closetags", "Close Tags as I Type", "", WindowCommand::CloseTags).notes =
        N::Checkable;
    t.window(custom, "completenames", "Complete Names", "", WindowCommand::CompleteNames).notes =
        N::Checkable;
    t.window(custom, "linenumbers", "Line Numbers", "", WindowCommand::LineNumbers).notes =
        N::Checkable;
    t.separator(custom);
    // The twelve custom tags; entry 10 has no shortcut.
    for (int i = 1; i <= 12; ++i) {
        const QString key = i == 10 ? QString() : QStringLiteral("Ctrl+F%1").arg(i);
        // As with the recent files, the caption is just the number and a dot and index counts from
        // 1: entry 7 is "custmenu_7", "7." with Ctrl+F7.
        t.add(custom, QStringLiteral("custmenu_%1").arg(i), QStringLiteral("%1.").arg(i), key,
              A::Dialog)
            .index = i;
    }
    t.separator(custom);
    t.add(custom, "editorprefs", "Editor Preferences...", "F7", A::Dialog);
    t.add(custom, "customize", "Customize...", "F12", A::Dialog);

    // Help
    t.window("menuhelp", "helpcontents", "Help Contents...", "F1", WindowCommand::HelpContents);
    t.window("menuhelp", "Aboutmenu", "About...", "F2", WindowCommand::About);

    // Toolbar buttons with no menu entry; a release of another mouse button
    // than the left opens the element's dialog.
    // Their `index` is the heading size the dialog opens with.
    for (int h = 1; h <= 6; ++h)
        t.button(QStringLiteral("Command%1").arg(h + 1), QStringLiteral("H%1").arg(h),
                 QStringLiteral("<H%1>").arg(h), QStringLiteral("</H%1>").arg(h), N::OtherButton)
            .index = h;
    // The elements of these five buttons also have entries in the Effects menu, but as rows of
    // their own and not as twins: the action there is a dialog, while here it is a fixed pair of
    // texts.
    t.button("Command26", "Link", "<A HREF=>", "</A>", N::OtherButton);
    // As with Base, the two texts are halves of one tag, so what stands between them becomes the
    // name: "<A Name=", "top" and ">" give "<A Name=top>".
    t.button("Command27", "Lab", "<A Name=", ">", N::OtherButton | N::NoSelection);
    t.button("Command28", "Mail", "<A HREF=mailto:>", "</A>", N::OtherButton);
    t.button("Command29", "Img", "<IMG SRC=>", "", N::OtherButton | N::NoSelection);
    t.button("Command30", "Line", "<Hr>", "", N::OtherButton | N::NoSelection);

    return t.rows;
}

}  // namespace

// The first text of each row is the name that command rows use as parent, the second the caption.
// They often differ, as in "menusymbol" and "Symbol", so a caption must not be used for the
// lookup.
const QList<MenuRow>& menuBarTable()
{
    static const QList<MenuRow> menus = {
        {"Filemenuitem", "File"}, {"edit", "Edit"},         {"Document", "Document"},
        {"Format", "Format"},     {"Style", "Style"},       {"Effects", "Effects"},
        {"menusymbol", "Symbol"}, {"custom", "Custom"},     {"menuhelp", "Help"},
    };
    return menus;
}

// The first call builds the table and later calls return the same list, whose rows keep their
// addresses until the program ends. Nothing that buildTable() calls may come back here, since
// entering a static's initialization again from within itself is undefined.
const QList<CommandRow>& commandTable()
{
    static const QList<CommandRow> table = buildTable();
    return table;
}

// Goes through the table from the top and returns the first row whose item or twin equals the name
// exactly, letter case included; captions are not searched. An unknown name gives null. The
// pointer belongs to the shared table and must not be deleted.
const CommandRow* findCommand(const QString& name)
{
    // Without this test the empty text would match the first row that has no twin, which is
    // "saveas", and pass for a real command.
    if (name.isEmpty())
        return nullptr;
    for (const CommandRow& row : commandTable()) {
        if (row.item == name || row.twin == name)
            return &row;
    }
    return nullptr;
}

// Works from the menu entry to the button only: "Open" gives "SSCommand2", but "SSCommand2" gives
// the empty text, as does an unknown item or one without a button. The index is built from the
// table on the first call, so later calls cost one hash lookup and not a scan.
QString twinOf(const QString& item)
{
    static const QHash<QString, QString> twins = [] {
        QHash<QString, QString> byItem;
        for (const CommandRow& row : commandTable()) {
            if (!row.twin.isEmpty())
                byItem.insert(row.item, row.twin);
        }
        return byItem;
    }();
    return twins.value(item);
}
