// The help pages' reader, the viewer's history and links, the data-folder
// fence, and the help window and About box operations, on the headless
// front end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/help.h"
#include "app/htmlreader.h"
#include "engine/io/dataloader.h"
#include "menubar_fixture.h"

namespace tavro {
namespace test_help {
namespace {

namespace fs = std::filesystem;
using testing_support::Shell;
using testing_support::TempDir;

// ---- The reader ----

// The writer's calls as one line each.
class LogWriter : public HtmlWriter {
public:
    // Each call on the writer becomes one string here, in call order, so tests can look for exact
    // lines such as "font h1b" or "a rules/fan.html".
    std::vector<std::string> log;
    // The deepest level ever passed to new_margin; the hostile-page test checks that it never goes
    // past HTML_MAX_NESTING.
    int max_margin = 0;
    // An empty font logs "font -". Otherwise it logs the size followed by one letter per style in
    // the order b, i, t. For example, size "h1" with bold gives "font h1b", and plain bold text
    // with an empty size gives "font b".
    void new_font(const std::optional<HtmlFont>& f) override {
        if (!f) return log.push_back("font -");
        log.push_back("font " + f->size + (f->bold ? "b" : "") + (f->italic ? "i" : "") + (f->teletype ? "t" : ""));
    }
    void new_margin(const std::string& m, int level) override {
        max_margin = std::max(max_margin, level);
        log.push_back("margin " + m + " " + std::to_string(level));
    }
    void send_label_data(const std::string& d) override { log.push_back("label " + d); }
    void send_paragraph(int n) override { log.push_back("par " + std::to_string(n)); }
    void send_line_break() override { log.push_back("br"); }
    void send_hor_rule() override { log.push_back("hr"); }
    void send_literal_data(const std::string& d) override { log.push_back("lit " + d); }
    void send_flowing_data(const std::string& d) override { log.push_back("text " + d); }
    // Only the href is kept, and the end of a link logs "/a". This lets the hostile-page test
    // count open links by matching these two prefixes.
    void anchor_bgn(const std::string& h, const std::string&, const std::string&) override { log.push_back("a " + h); }
    void anchor_end() override { log.push_back("/a"); }
    // Logs "img <src> <alt> <w>x<h>". An img element with only a width of 10 and no alt is
    // expected to log "img x.png (image) 10x0".
    void handle_image(const std::string& src, const std::string& alt, bool, const std::string&, int w,
                      int h) override {
        log.push_back("img " + src + " " + alt + " " + std::to_string(w) + "x" + std::to_string(h));
    }
    // Joins only the flowing-text lines and strips their 5-character "text " prefix. Labels,
    // literal and preformatted lines are left out, so checks on the shown words see running text
    // only.
    std::string text() const {
        std::string s;
        for (const auto& l : log)
            if (l.rfind("text ", 0) == 0) s += l.substr(5);
        return s;
    }
};

// True only if some logged line matches the whole string exactly.
bool has(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
}

TEST(HtmlReader, TurnsElementsIntoFormatterCalls) {
    LogWriter w;
    // Covers headings, inline styles, lists, pre, rules, links, images, tables, definition lists,
    // an entity, and the skipped style and script elements in one page.
    const auto title = renderHtml(
        "<html><head><title> The  Rules </title><style>p {}</style><script>x()</script></head><body>"
        "<h1>Klondike</h1><p>Build   down\n in <b>alternate</b> colours.</p>"
        "<ul><li>one<li>two</ul><ol><li>first<li>second</ol>"
        "<pre>a  b\n</pre><hr><a href=\"rules/fan.html\">Fan</a><img src=\"x.png\" width=\"10\">"
        "<table><tr><th>Game<td>Decks</tr><tr><td>Fan<td>1</tr></table>"
        "<dl><dt>Term<dd>Meaning</dl>&copy;</body></html>",
        w);
    // The title's inner blanks are collapsed and its edges trimmed, so " The  Rules " becomes "The
    // Rules".
    EXPECT_EQ(title, std::optional<std::string>("The Rules"));
    const auto& log = w.log;
    EXPECT_TRUE(has(log, "font h1b"));
    // "Build   down\n in" comes out as "Build down in": each run of spaces and newlines becomes
    // one blank.
    EXPECT_TRUE(has(log, "text Build down in"));
    const auto bold = std::find(log.begin(), log.end(), "font b");
    ASSERT_NE(bold, log.end());
    EXPECT_EQ(*(bold - 1), "text  ") << "the blank before a run is written before the run starts";
    EXPECT_EQ(*(bold + 1), "text alternate");
    // An unordered item is labelled "*", and the second ordered item is labelled "2.".
    EXPECT_TRUE(has(log, "label *"));
    EXPECT_TRUE(has(log, "label 2."));
    EXPECT_TRUE(has(log, "lit a  b\n")) << "preformatted text keeps its blanks";
    EXPECT_TRUE(has(log, "hr"));
    EXPECT_TRUE(has(log, "a rules/fan.html"));
    EXPECT_TRUE(has(log, "img x.png (image) 10x0"));
    // Adjacent table cells are separated by a literal tab, not by flowing text.
    EXPECT_TRUE(has(log, "lit \t")) << "table cells are set apart";
    // Each dd element opens a margin named "dd", here at nesting level 1.
    EXPECT_TRUE(has(log, "margin dd 1"));
    EXPECT_EQ(w.text().find("x()"), std::string::npos) << "scripts and styles are not shown";
    // The &copy; entity must appear in the flowing text as its UTF-8 character.
    EXPECT_NE(w.text().find("\xC2\xA9"), std::string::npos) << "entities are decoded";
}

TEST(HtmlReader, APageWithoutItsOuterElementsStillShows) {
    LogWriter w;
    // A page with no html, head or body elements still yields its title and its body text,
    // including the text inside a link.
    EXPECT_EQ(renderHtml("<title>T</title><p>Some <a href=\"b.html\">text</a>", w), std::optional<std::string>("T"));
    EXPECT_EQ(w.text(), "Some text");
    LogWriter plain;
    renderHtml("just words", plain);
    EXPECT_EQ(plain.text(), "just words");
}

TEST(HtmlReader, BrokenAndHostilePagesStayBounded) {
    // Each repetition opens four elements, so 5000 repetitions nest 20000 deep, well past any
    // margin cap.
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<ul><li><blockquote><b>";
    deep += "bottom";
    const std::string pages[] = {
        "",
        "<<<>>></a></ul></pre><li><dd><dt></table>",
        "<p>unclosed <b>bold <i>italic <a href='x'>link <pre>pre",
        std::string("\0\xff\xfe<h1>\x80\x81</h1>", 12),
        deep,
        std::string(1 << 20, '<'),
    };
    // For each page, margins must stay within the cap, and links must stay balanced and unnested.
    // The counter rises on each "a " line and falls on each "/a" line, so it must remain 0 or 1
    // throughout and end at 0.
    for (const auto& page : pages) {
        LogWriter w;
        renderHtml(page, w);
        EXPECT_LE(w.max_margin, HTML_MAX_NESTING);
        int open = 0;
        for (const auto& l : w.log) {
            if (l.rfind("a ", 0) == 0) ++open;
            if (l == "/a") --open;
            EXPECT_GE(open, 0);
            EXPECT_LE(open, 1) << "links never nest";
        }
        EXPECT_EQ(open, 0) << "every link is closed";
    }
    LogWriter w;
    // Even though margins stop at the cap, the text at the very bottom of the deep page must still
    // be written.
    renderHtml(deep, w);
    EXPECT_NE(w.text().find("bottom"), std::string::npos) << "the text of deep elements still shows";
}

// ---- The viewer and the help window ----

// A data folder of pages, and an application on the headless front end that reads it.
struct HelpFixture : ::testing::Test {
    Shell shell;
    TempDir data;
    TempDir outside;
    Application* app = nullptr;

    // Creates the parent folders first so nested names such as "html/rules/index.html" can be
    // written. An empty title leaves out the title element entirely, which is how d.html becomes a
    // page without a title.
    void page(const std::string& name, const std::string& body, const std::string& title = "") {
        fs::create_directories(fs::path(data.file(name)).parent_path());
        std::string head = title.empty() ? "" : "<title>" + title + "</title>";
        data.write(name, "<html><head>" + head + "</head><body>" + body + "</body></html>");
    }
    void SetUp() override {
        // The link graph is index→a, rules/; a→b, a (itself); b→c, d; c→d, a mailto address, an
        // https address; and rules/index→ a path climbing out of the folder.
        page("html/index.html", "<a href=\"a.html\">A</a> <a href=\"rules/\">Rules</a>", "Index");
        page("html/a.html", "<a href=\"b.html\">B</a> <a href=\"a.html\">Self</a>", "Page A");
        page("html/b.html", "<a href=\"c.html\">C</a> <a href=\"d.html\">D</a>", "Page B");
        page("html/c.html", "<a href=\"d.html\">D</a> <a href=\"mailto:x@example.org\">Mail</a>"
                            " <a href=\"https://example.org/\">Web</a>", "Page C");
        page("html/d.html", "no title");
        page("html/rules/index.html", "<a href=\"../../../etc/passwd\">Up</a>", "Rules");
        page("html/credits.html", "credits", "Credits");
        app = &shell.make();
        // The loader is built over the temporary folder and names html/index.html as the file it
        // needs.
        app->dataloader = std::make_unique<DataLoader>(
            "tavro", std::vector<std::string>{"html/index.html"},
            DataLoaderArgs{.extra_dirs = {data.path.string()}, .own_dir = data.path.string(), .data_dirs = {{}},
                           .prefixes = {{}}});
    }
    // The help window outlives a single call to help_html, so it is destroyed here to make sure
    // the next test starts without one.
    void TearDown() override { destroy_help_html(); }

    // Opens doc from the "html" folder. It returns the headless front end's viewer instead of the
    // returned base pointer, so tests can reach the recorded state: history, index, title, errors
    // and scroll.
    HeadlessHTMLViewer& open(const std::string& doc = "a.html") {
        Base_HTMLViewer* v = help_html(*app, doc, "html");
        EXPECT_NE(v, nullptr);
        return *shell.frontend.help_viewer;
    }
    // Keeps only the file name of each history entry, so comparisons do not depend on the
    // temporary folder's path.
    std::vector<std::string> historyNames(const HeadlessHTMLViewer& v) {
        std::vector<std::string> out;
        for (const auto& e : v.history) out.push_back(fs::path(e.url).filename().string());
        return out;
    }
    // Every dialog the scripted front end was asked to show, in the order they were shown.
    const std::vector<ScriptedDialogs::Shown>& dialogs() { return shell.frontend.dialog_script.shown; }
};

TEST_F(HelpFixture, HistoryGoesBackAndForwardAndANewLinkDropsTheForwardPart) {
    // Trace: a, then B, then C gives [a,b,c]. The index counts from 1, so here it runs from 1 to 3
    // and stops at both ends. Returning to a and clicking B again leaves [a,b]. Going back,
    // clicking Self (no entry added), then B and D gives [a,b,d].
    auto& v = open();
    EXPECT_EQ(v.window_title, "Page A");
    EXPECT_FALSE(v.back_enabled);
    EXPECT_FALSE(v.forward_enabled);
    ASSERT_TRUE(v.click("B"));
    ASSERT_TRUE(v.click("C"));
    v.goBack();
    v.goBack();
    EXPECT_EQ(v.window_title, "Page A");
    EXPECT_FALSE(v.back_enabled);
    EXPECT_TRUE(v.forward_enabled);
    v.goBack();  // on the first entry: nothing
    EXPECT_EQ(v.index, 1);
    v.goForward();
    v.goForward();
    v.goForward();  // on the last entry: nothing
    EXPECT_EQ(v.index, 3);
    v.goBack();
    v.goBack();
    ASSERT_TRUE(v.click("B"));
    v.goBack();
    ASSERT_TRUE(v.click("Self"));  // the page shown: no new entry
    ASSERT_TRUE(v.click("B"));
    ASSERT_TRUE(v.click("D"));
    EXPECT_EQ(historyNames(v), (std::vector<std::string>{"a.html", "b.html", "d.html"}));
    EXPECT_FALSE(v.forward_enabled);
    EXPECT_EQ(v.window_title, "Page B") << "a page without a title keeps the window's title";
    // c.html counts as visited even after it has left the history, while index.html was never
    // shown.
    EXPECT_TRUE(v.isVisited("c.html"));
    EXPECT_FALSE(v.isVisited("index.html"));
}

TEST_F(HelpFixture, EachEntryKeepsItsScrollPositionAndTheSamePageShowsFromTheTop) {
    auto& v = open();
    v.scroll = {0, 0.4};
    // Reloading the same page resets the view to the top and adds no entry. The entry keeps the
    // position the page had before the reload.
    ASSERT_TRUE(v.click("Self"));
    EXPECT_EQ(v.scroll, (std::pair<double, double>{0, 0}));
    EXPECT_EQ(v.history.size(), 1u);
    EXPECT_DOUBLE_EQ(v.history[0].yview, 0.4) << "the entry keeps the earlier position";
    v.scroll = {0, 0.7};
    ASSERT_TRUE(v.click("B"));
    // Leaving a page stores its current position, 0.7, and going back restores it.
    v.goBack();
    EXPECT_EQ(v.scroll, (std::pair<double, double>{0, 0.7}));
}

TEST_F(HelpFixture, FoldersOutsideAddressesAndHome) {
    auto& v = open("index.html");
    // The "rules/" link names a folder and opens that folder's index.html.
    ASSERT_TRUE(v.click("Rules"));
    EXPECT_EQ(v.window_title, "Rules") << "a folder opens its index page";
    v.goHome();
    EXPECT_EQ(v.window_title, "Index");
    const auto entries = v.history.size();
    // Home while already on the home page adds no history entry.
    v.goHome();  // home on the home page: nothing
    EXPECT_EQ(v.history.size(), entries);

    ASSERT_TRUE(v.click("A"));
    ASSERT_TRUE(v.click("B"));
    ASSERT_TRUE(v.click("C"));
    const auto before = v.history;
    // The mailto and https links are handed out in opened_urls, in click order. The page shown,
    // its history and the error list stay unchanged.
    ASSERT_TRUE(v.click("Mail"));
    ASSERT_TRUE(v.click("Web"));
    EXPECT_EQ(v.opened_urls, (std::vector<std::string>{"mailto:x@example.org", "https://example.org/"}));
    EXPECT_EQ(v.history, before);
    EXPECT_EQ(v.window_title, "Page C");
    EXPECT_TRUE(v.errors.empty());
    // When handing the address out fails, the viewer records exactly one error, which names the
    // protocol.
    v.browser_works = false;
    ASSERT_TRUE(v.click("Web"));
    ASSERT_EQ(v.errors.size(), 1u);
    EXPECT_NE(v.errors[0].find("Tavro HTML Problem: Tavro HTML limitation:\nThe https: protocol"), std::string::npos);
}

TEST_F(HelpFixture, NothingOutsideTheDataFolderIsOpened) {
    auto& v = open("index.html");
    outside.write("secret.html", "<title>Secret</title>secret");
    // A symlink inside the data folder that points to the outside folder, so "away/secret.html"
    // looks local but resolves outside.
    fs::create_symlink(outside.path, data.path / "html" / "away");
    // An 11 MiB page, which display rejects with a message containing "too large".
    const std::string big(11 << 20, 'x');
    data.write("html/big.html", big);
    data.write("html/notapicture.png", "<html>not a picture</html>");
    // In order: a parent-directory escape, an absolute path outside, the same path as a file URL,
    // the symlinked path, a missing page and the oversized page.
    const std::string links[] = {
        "../../../../../../etc/passwd", outside.file("secret.html"), "file://" + outside.file("secret.html"),
        "away/secret.html", "missing.html", "big.html",
    };
    // Each rejected link must leave the history and title exactly as they were and add exactly one
    // error. The error list is cleared per link, so after the loop it holds only the error for
    // big.html, the last link.
    for (const auto& link : links) {
        const auto history = v.history;
        v.errors.clear();
        EXPECT_FALSE(v.display(link)) << link;
        EXPECT_EQ(v.history, history) << link;
        EXPECT_EQ(v.window_title, "Index") << link;
        ASSERT_EQ(v.errors.size(), 1u) << link;
        EXPECT_NE(v.errors[0].find("Unable to service request:\n"), std::string::npos) << v.errors[0];
    }
    EXPECT_NE(v.errors[0].find("too large"), std::string::npos) << v.errors[0];

    // Images: a file that is no picture, or one outside, shows nothing and is tried once.
    page("html/pictures.html", "<img src=\"notapicture.png\"><img src=\"../../../etc/hostname\">"
                               "<img src=\"notapicture.png\">");
    ASSERT_TRUE(v.display("pictures.html"));
    EXPECT_TRUE(v.shown_images.empty());
    // The image cache key is the lexically normalised absolute path, so the key is built the same
    // way here. A null value records a failed load, so the file's second reference on the page
    // finds that result.
    const std::string bad = (data.path / "html" / "notapicture.png").lexically_normal().string();
    ASSERT_TRUE(v.images.contains(bad));
    EXPECT_EQ(v.images.at(bad), nullptr);
}

TEST_F(HelpFixture, OneHelpWindowReusedUntilClosed) {
    auto& v = open();
    EXPECT_EQ(shell.frontend.help_windows, 1);
    // The window's raise counter reads 2 after the first open.
    EXPECT_EQ(v.raised, 2);
    EXPECT_TRUE(v.topmost) << "topmost_dialogs is on by default";
    // A second request returns the same viewer and appends to its history instead of opening
    // another window.
    EXPECT_EQ(help_html(*app, "b.html", "html"), &v);
    EXPECT_EQ(historyNames(v), (std::vector<std::string>{"a.html", "b.html"}));
    EXPECT_TRUE(v.back_enabled);
    v.destroy();
    // After destroy, the next request creates a second window, and its history starts empty.
    auto* again = help_html(*app, "c.html", "html");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(shell.frontend.help_windows, 2);
    EXPECT_FALSE(shell.frontend.help_viewer->back_enabled) << "a new window starts with an empty history";
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(HelpFixture, MissingPagesAndIndexGiveTheWarning) {
    // An empty name returns null without a dialog, so only the missing page produces the single
    // warning.
    EXPECT_EQ(help_html(*app, "", "html"), nullptr);
    EXPECT_EQ(help_html(*app, "nosuchpage.html", "html"), nullptr);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_EQ(dialogs()[0].args.title, "Tavro HTML Problem");
    EXPECT_EQ(dialogs()[0].args.text, "Cannot find help document\nnosuchpage.html");
    EXPECT_EQ(shell.frontend.help_windows, 0);
    destroy_help_html();

    // Once the data folder has no index page, every request names it.
    fs::remove(data.path / "html" / "index.html");
    // Without index.html, even a page that exists fails, and the warning names index.html.
    EXPECT_EQ(help_html(*app, "a.html", "html"), nullptr);
    ASSERT_EQ(dialogs().size(), 2u);
    EXPECT_EQ(dialogs()[1].args.text, "Cannot find help document\nindex.html");
    EXPECT_EQ(shell.frontend.help_windows, 0);
}

TEST_F(HelpFixture, AboutBoxButtonsAndItsCreditsButton) {
    // With false as the third argument, the About box offers only "&Enjoy", carries the 20000
    // timeout, opens no help window and returns DIALOG_BUTTON.
    EXPECT_EQ(help_about(*app, 20000, false), DIALOG_BUTTON);
    ASSERT_EQ(dialogs().size(), 1u);
    const auto& with_timeout = dialogs()[0].args;
    EXPECT_EQ(with_timeout.strings, (std::vector<std::optional<std::string>>{"&Enjoy"}));
    EXPECT_EQ(with_timeout.timeout, 20000);
    EXPECT_EQ(with_timeout.title, "About Tavro");
    EXPECT_EQ(with_timeout.url, settings().PACKAGE_URL);
    EXPECT_EQ(shell.frontend.help_windows, 0);

    // Scripts the next dialog to answer with button 1, the second of "&Nice" and "&Credits", which
    // opens the credits page in a help window.
    shell.frontend.dialog_script.answerButton(1);
    help_about(*app);
    EXPECT_EQ(dialogs()[1].args.strings, (std::vector<std::optional<std::string>>{"&Nice", "&Credits"}));
    ASSERT_EQ(shell.frontend.help_windows, 1);
    EXPECT_EQ(shell.frontend.help_viewer->window_title, "Credits");

    // The next dialog ends as a timeout, and help_credits passes that result back unchanged.
    shell.frontend.dialog_script.answer({DIALOG_TIMEOUT, 0});
    EXPECT_EQ(help_credits(*app, 100), DIALOG_TIMEOUT);
    EXPECT_EQ(dialogs()[2].args.title, "Credits");
    EXPECT_EQ(dialogs()[2].args.text.rfind("Tavro credits go to:", 0), 0u);
}

// Each Help entry opens its page in the one help window; the rules entry
// only for a game that has a page.
TEST(HelpCommands, EachEntryOpensItsPage) {
    testing_support::MenubarShell s;
    TempDir data;
    // Each pair is a menu operation and the page it should open. Every page's title is its own
    // file name, so the window title shows which page was reached.
    const std::pair<const char*, const char*> pages[] = {
        {"mHelp", "index.html"},           {"mHelpHowToPlay", "howtoplay.html"}, {"mHelpNews", "news.html"},
        {"mHelpReportBug", "report_bug.html"}, {"mHelpLicense", "license.html"},
    };
    fs::create_directories(data.path / "html" / "rules");
    for (const auto& [op, page] : pages) data.write(std::string("html/") + page, std::string("<title>") + page + "</title>");
    // The rules page for game 7, the game selected by "--gameid=7" below.
    data.write("html/rules/seven.html", "<title>Rules of Seven</title>");
    s.script = {[&](Application& a) {
        a.dataloader = std::make_unique<DataLoader>(
            "tavro", std::vector<std::string>{"html/index.html"},
            DataLoaderArgs{.extra_dirs = {data.path.string()}, .own_dir = data.path.string(), .data_dirs = {{}},
                           .prefixes = {{}}});
        // With game 7's rules_filename cleared, the rules entry is still expected to open
        // rules/seven.html.
        a.getGameInfo(7)->rules_filename.reset();
        const MenuNode* help = s.view->tree.find(".menubar.help");
        ASSERT_NE(help, nullptr);
        // Every command in the Help menu must be enabled.
        for (const MenuNode& n : help->children)
            if (n.kind == MenuNode::Kind::Command) {
                EXPECT_TRUE(n.enabled) << n.command.op;
            }
        for (const auto& [op, page] : pages) {
            s.menubar->run({op});
            ASSERT_NE(s.frontend.help_viewer, nullptr) << op;
            EXPECT_EQ(s.frontend.help_viewer->window_title, page) << op;
        }
        EXPECT_TRUE(s.flags()["rules"]);
        s.menubar->run({"mHelpRules"});
        EXPECT_EQ(s.frontend.help_viewer->window_title, "Rules of Seven");
        EXPECT_EQ(s.frontend.help_windows, 1) << "one window for every page";
        // Six entries: the five pages in the table plus the rules page, all in one window.
        EXPECT_EQ(s.frontend.help_viewer->history.size(), 6u);
        EXPECT_EQ(help_rules(a, 9), nullptr) << "a game without a page opens nothing";
        // Any dialog shown during the run must be of the "about" kind, so no warning dialog
        // appeared.
        for (const auto& shown : s.frontend.dialog_script.shown) EXPECT_EQ(shown.kind, "about") << shown.args.text;
        // Quitting ends the script, so s.run returns. Its exit code must then be 0.
        s.menubar->run({"mQuit"});
    }};
    ASSERT_EQ(s.run({"--gameid=7"}), 0);
    EXPECT_EQ(help_html_viewer(), nullptr) << "the help window closes when the program ends";
}

}  // namespace
}  // namespace test_help
}  // namespace tavro
