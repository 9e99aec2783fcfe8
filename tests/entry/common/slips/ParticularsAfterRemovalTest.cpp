/*
 * Checks what becomes of a receipt line's particulars text when one item is taken off it. Each
 * case hands ParticularsAfterItemRemoved the text before, the removed item, the items still left
 * and the way the line names its items, then compares the result with a text worked out by hand.
 * The cases share nothing but the constant items and the full text set up at the start.
 */
#include "entry/common/slips/SlipLoading.h"

#include <gtest/gtest.h>

#include <vector>

using namespace entry;

namespace {

// The item code is the same for every item, so in these cases only the slip reference and the
// description tell two items apart.
ItemLine Item(const char* slip, const char* description) {
    ItemLine l;
    l.SlipReference = QString::fromLatin1(slip);
    l.ItemCode = QStringLiteral("X");
    l.SlipDescription = QString::fromLatin1(description);
    return l;
}

}  // namespace

// AS0000012's items (LIPID PROFILE, CHEST PA AND LATERAL, CEFUROXIME 500MG TABLET) and one of
// them removed: the OR window's line names them all after each other, the temporary and manual
// receipts' line the first one only. Worked by hand from the texts the load makes.
TEST(ParticularsAfterRemovalTest, TheRemovedItemLeavesTheLinesParticulars) {
    const ItemLine lipid = Item("AS0000012", "LIPID PROFILE");
    const ItemLine chest = Item("AS0000012", "CHEST PA AND LATERAL");
    const ItemLine cefu = Item("AS0000012", "CEFUROXIME 500MG TABLET");
    const ItemLine other = Item("AS0000011", "URINALYSIS");
    const QString all = QStringLiteral("LIPID PROFILE CHEST PA AND LATERAL CEFUROXIME 500MG TABLET AS0000012");
    // `left` holds what remains after the removal, so the removed item is not in it, though an
    // item of another slip may be. `joined` is true for a line naming all its items, false for one
    // naming the first only.
    struct Case {
        const char* what;
        QString particulars;
        ItemLine removed;
        std::vector<ItemLine> left;
        bool joined;
        QString expected;
    };
    // With `joined` false, the first item left of the same slip takes the removed one's place:
    // URINALYSIS belongs to AS0000011 and is passed over for CHEST PA AND LATERAL. With `joined`
    // true nothing is put in, so a text naming only LIPID PROFILE shrinks to the bare slip number.
    const Case cases[] = {
        {"joined, the first", all, lipid, {other, chest, cefu}, true,
         QStringLiteral("CHEST PA AND LATERAL CEFUROXIME 500MG TABLET AS0000012")},
        {"joined, the middle", all, chest, {lipid, cefu}, true, QStringLiteral("LIPID PROFILE CEFUROXIME 500MG TABLET AS0000012")},
        {"joined, the last of two left", QStringLiteral("LIPID PROFILE AS0000012"), lipid, {chest}, true, QStringLiteral("AS0000012")},
        {"first only, the first", QStringLiteral("AS0000012 LIPID PROFILE"), lipid, {chest, cefu}, false,
         QStringLiteral("AS0000012 CHEST PA AND LATERAL")},
        {"first only, the number after", QStringLiteral("LIPID PROFILE AS0000012"), lipid, {other, chest}, false,
         QStringLiteral("CHEST PA AND LATERAL AS0000012")},
        {"first only, another", QStringLiteral("AS0000012 LIPID PROFILE"), chest, {lipid, cefu}, false,
         QStringLiteral("AS0000012 LIPID PROFILE")},
        {"the same text still on an item", QStringLiteral("LIPID PROFILE AS0000012"), lipid, {Item("AS0000012", "LIPID PROFILE")},
         true, QStringLiteral("LIPID PROFILE AS0000012")},
        {"the slip's last item", QStringLiteral("LIPID PROFILE AS0000012"), lipid, {other}, true, QStringLiteral("LIPID PROFILE AS0000012")},
        {"only inside a longer word", QStringLiteral("LIPID PROFILES AS0000012"), lipid, {chest}, true,
         QStringLiteral("LIPID PROFILES AS0000012")},
        {"a charge slip's item (no text of its own)", QStringLiteral("LABORATORY CS0000001"), Item("CS0000001", ""),
         {Item("CS0000001", "")}, true, QStringLiteral("LABORATORY CS0000001")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sides are turned into std::string so that a mismatch is printed as readable text.
        EXPECT_EQ(ParticularsAfterItemRemoved(c.particulars, c.removed, c.left, c.joined).toStdString(), c.expected.toStdString());
    }
}
