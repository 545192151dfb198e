/*
 * Checks `render`, which fills `{{name}}` with HTML-escaped text, `{{&name}}` with the text as it
 * is, repeats `{{#list}}` once per Context in a list, and shows `{{#flag}}` or `{{^name}}`
 * sections by a flag or by an empty list. Tags inside a list entry that the entry lacks are looked
 * up in the enclosing context. A faulty template gives an error result, not a partial page, and
 * the error quotes the offending tag.
 */
#include "report/HtmlTemplate.h"

#include <gtest/gtest.h>

namespace cfq::html {
namespace {

// One list entry: a text `name` and an `off` flag that decides whether its row gets the class.
Context row(std::string name, bool off)
{
    Context context;
    context.set("name", std::move(name)).setFlag("off", off);
    return context;
}

TEST(HtmlTemplate, FillsValuesListsAndFlags)
{
    Context root;
    root.set("title", "A & <B>")
        .set("uri", "data:x?a=1&b=2")
        .set("rows", List{row("x\"y", false), row("z", true)});
    root.set("empty", List{}).setFlag("shown", true);
    // `{{title}}` inside `{{#rows}}` is not set on the row contexts, so the expected output shows
    // it taken from `root`. `{{^rows}}` renders nothing because the list has two entries.
    const auto html =
        render("<h1>{{title}}</h1><img src=\"{{&uri}}\"/>"
               "{{#rows}}<tr{{#off}} class=\"off\"{{/off}}><td>{{name}}</td><td>{{title}}</td></tr>{{/rows}}"
               "{{^empty}}none{{/empty}}{{#empty}}never{{/empty}}{{^rows}}never{{/rows}}"
               "{{#shown}}yes{{/shown}}{{^shown}}no{{/shown}}",
               root);
    ASSERT_TRUE(html) << html.error();
    // `&`, `<`, `>` and `"` become entities in `{{...}}` values, while `{{&uri}}` keeps its raw
    // `&` characters.
    EXPECT_EQ(html.value(), "<h1>A &amp; &lt;B&gt;</h1><img src=\"data:x?a=1&b=2\"/>"
                            "<tr><td>x&quot;y</td><td>A &amp; &lt;B&gt;</td></tr>"
                            "<tr class=\"off\"><td>z</td><td>A &amp; &lt;B&gt;</td></tr>"
                            "noneyes");
    // The apostrophe is escaped too, as a numeric entity.
    EXPECT_EQ(escape("it's"), "it&#39;s");
}

TEST(HtmlTemplate, AFaultyTemplateIsAnErrorNamingTheTag)
{
    Context root;
    root.set("text", "t").set("list", List{});
    // Each case pairs a template with the exact error text; tags are quoted with their sigil as
    // written, and an unclosed tag quotes everything from its opening braces.
    const std::pair<const char*, const char*> cases[] = {
        {"{{missing}}", "HTML template: {{missing}} names no value"},
        {"{{#list}}open", "HTML template: {{#list}} is not closed"},
        {"{{#list}}{{/text}}", "HTML template: {{/text}} closes {{#list}}"},
        {"{{/list}}", "HTML template: {{/list}} closes nothing"},
        {"{{#text}}{{/text}}", "HTML template: {{#text}} is a text, not a list"},
        {"{{list}}", "HTML template: {{list}} is no text"},
        {"{{text", "HTML template: unclosed tag {{text"},
    };
    for (const auto& [templateText, error] : cases) {
        const auto html = render(templateText, root);
        ASSERT_FALSE(html) << templateText;
        EXPECT_EQ(html.error(), error);
    }
}

} // namespace
} // namespace cfq::html
