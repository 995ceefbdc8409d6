// The panels' inputs kept in the document file, without the window: what is kept, a state that
// does not fit (a later layout, values of the wrong kind), the entries a save keeps, and when
// two states count as the same.
#include "gui/app/DocumentPanelState.h"

#include <gtest/gtest.h>

#include "gui/app/DocumentCore.h"
#include "gui/app/MetastableCurveList.h"

using namespace tavol;

namespace {

// A document as the window loads it: the defaults of every panel.
struct LoadedCore {
  LoadedCore()
  {
    core.setDefaultValues();
    core.setMetastabilityDefaults();
  }
  // Members are constructed before the constructor body runs, so the two calls above fill a core
  // that is already complete. Each LoadedCore is a separate document, which lets a test compare
  // one with another.
  DocumentCore core{0, nullptr};
};

// Takes the entries by value so that the loop can move each value out of its own copy. Calls nest,
// so a test can write a whole panel state as one expression.
PlistValue dictionaryOf(std::vector<std::pair<std::string, PlistValue>> entries)
{
  PlistValue d = PlistValue::dictionary();
  for (auto& [key, value] : entries)
    d.set(key, std::move(value));
  return d;
}

}  // namespace

// Reads the state of an untouched document entry by entry. Some entries must be there with their
// default, and others must be absent because they are empty, are results, or belong to another
// window.
TEST(DocumentPanelState, KeepsTheInputsChoicesListsAndCurvesOfANewDocument)
{
  LoadedCore d;
  const PlistValue state = d.core.panelState();
  EXPECT_EQ(state.find("layout")->asInteger(), kPanelStateLayout);
  const PlistValue& fields = *state.find("fields");
  EXPECT_EQ(fields.find("mTsat")->asReal(), 200);
  // The comparison has no tolerance, so the state has to hold the ten digits shown and not a
  // longer number behind them.
  EXPECT_EQ(fields.find("mExpaDepth")->asReal(), 755.0874014);  // as the field shows it
  EXPECT_EQ(fields.find("mCalMagmaMass")->asReal(), 1);
  // find gives a null pointer for a key that is not there, so this checks that the entry is
  // missing altogether, not that it holds a zero or an empty value.
  EXPECT_EQ(fields.find("mPsat"), nullptr);           // empty: nothing kept
  EXPECT_EQ(fields.find("mLiqVsat"), nullptr);        // a result
  EXPECT_EQ(fields.find("mMetaCurveValue"), nullptr);  // the curve window's
  const PlistValue& choices = *state.find("choices");
  // Compared with the live choice instead of a fixed number, so the check holds whichever button
  // is the default.
  EXPECT_EQ(choices.find("mFixTsat")->asInteger(), d.core.fields().choice("mFixTsat"));
  EXPECT_EQ(choices.find("mCalMagmaMassUnit")->asInteger(), 2);
  EXPECT_EQ(choices.find("mMetaCurveType"), nullptr);
  EXPECT_EQ(choices.find("mExpaSpi"), nullptr);  // shows a result
  // lists not shown yet hold the rows their tab selects first
  const PlistValue& lists = *state.find("lists");
  EXPECT_EQ(lists.find("mChoiceView")->asInteger(), 0);
  EXPECT_EQ(lists.find("mMetaVarXView")->asInteger(), 0);
  EXPECT_EQ(lists.find("mMetaVarYView")->asInteger(), 1);
  EXPECT_TRUE(state.find("curves")->items().empty());
}

// Goes through three inputs: a state this version wrote, one it can use only in part, and values
// that are no state. The first must come back whole, the second entry by entry, the third not at
// all.
TEST(DocumentPanelState, RestoresWhatFitsAndNamesWhatShowsItsDefault)
{
  LoadedCore saved;
  PanelFields& f = saved.core.fields();
  f.setValue("mHeatingP", 250);
  f.setValue("mCalDzeta", 0.25);
  f.setChoice("mExpaPhase3", 1);
  f.setChoice("mMetaUseMolar", 0);
  f.setSelectedRow("mChoiceView", 3);
  // The arguments 0, 300 and false are the type, value and biphasic flag that the restored curve
  // is checked for below.
  MetaCurveComputation isotherm = computeMetastableCurve(*saved.core.fluid(),
                                                         saved.core.tables(), 0, 300, false);
  ASSERT_TRUE(isotherm.curve) << isotherm.message;
  saved.core.metastability().curves.push_back(*isotherm.curve);

  LoadedCore opened;
  // An empty message means that every entry was applied. Anything that fell back to its default
  // would be named here.
  EXPECT_EQ(restorePanelState(saved.core.panelState(), opened.core.fields(),
                              opened.core.metastability(), opened.core.fluid(),
                              opened.core.tables()),
            "");
  const PanelFields& g = opened.core.fields();
  EXPECT_EQ(g.text("mHeatingP"), "250");
  // The stepper beside the field holds a value of its own, so restoring has to move it along with
  // the text.
  EXPECT_EQ(g.stepper("mSpinHeatingP")->value, 250);
  EXPECT_EQ(g.text("mCalDzeta"), "0.25");
  EXPECT_EQ(g.choice("mExpaPhase3"), 1);
  EXPECT_EQ(g.choice("mMetaUseMolar"), 0);
  EXPECT_EQ(g.selectedRow("mChoiceView"), 3);
  ASSERT_EQ(opened.core.metastability().curves.size(), 1u);
  const MetastableCurve& c = opened.core.metastability().curves[0];
  EXPECT_EQ(c.type, 0);
  EXPECT_EQ(c.value, 300);
  EXPECT_FALSE(c.biphasic);
  // Rows are compared exactly, so computing the curve from its type, value and biphasic flag must
  // be repeatable to the last digit.
  EXPECT_EQ(c.liquid, isotherm.curve->liquid);  // computed again, the same rows
  // Saving the restored document again must give the very same state, which also covers the
  // entries not checked one by one above.
  EXPECT_TRUE(opened.core.panelState() == saved.core.panelState());

  // a later layout with values of the wrong kind, out of range, unknown names and curves
  const PlistValue later = dictionaryOf({
      {"layout", PlistValue::integer(2)},
      {"fields", dictionaryOf({{"mTsat", PlistValue::string("hot")},
                               {"mHeatingP", PlistValue::integer(300)},
                               {"mExsolP", PlistValue::real(std::nan(""))},
                               {"mLiqVsat", PlistValue::real(18)},  // a result: not kept
                               {"mFuture", PlistValue::real(1)}})},
      {"choices", dictionaryOf({{"mFixTsat", PlistValue::integer(7)},
                                {"mUseEnthalpy", PlistValue::integer(1)},
                                {"mCalMagmaMassUnit", PlistValue::string("kt")}})},
      {"lists", dictionaryOf({{"mMetaVarXView", PlistValue::integer(11)}})},
      {"curves", PlistValue::array({dictionaryOf({{"type", PlistValue::integer(12)},
                                                  {"value", PlistValue::real(1)},
                                                  {"biphasic", PlistValue::boolean(false)}}),
                                    PlistValue::integer(4)})},
      {"tabs", PlistValue::integer(1)},
  });
  // A fresh document, so that a default found below cannot be a value left over from the first
  // restore.
  LoadedCore other;
  const std::string message =
      restorePanelState(later, other.core.fields(), other.core.metastability(),
                        other.core.fluid(), other.core.tables());
  const PanelFields& h = other.core.fields();
  EXPECT_EQ(h.text("mTsat"), "200");  // defaults where nothing fits
  // A NaN has the right kind, a real, and is still refused: the kind alone does not make a value
  // fit.
  EXPECT_EQ(h.text("mExsolP"), "100");
  EXPECT_EQ(h.choice("mFixTsat"), 1);
  EXPECT_EQ(h.choice("mCalMagmaMassUnit"), 2);
  // No row has been set for this list, which reads as -1. A saved state would still write row 0
  // for it, as the test above shows.
  EXPECT_EQ(h.selectedRow("mMetaVarXView"), -1);
  EXPECT_EQ(h.text("mHeatingP"), "300");  // an integer is a number
  // A good entry is applied even when its neighbours in the same dictionary are refused.
  EXPECT_EQ(h.choice("mUseEnthalpy"), 1);
  EXPECT_TRUE(other.core.metastability().curves.empty());
  // The parts are searched one at a time, so their order in the message is free. The three unknown
  // entries are mFuture, tabs and mLiqVsat, which counts as unknown because a result is never
  // kept.
  for (const char* part : {"newer version of Tavol", "Saturation T (°C)", "Exsolution P (bar)",
                           "Saturation Given", "Eruption Energy Unit",
                           "the x variable of the diagram",
                           "2 curves of the metastable list could not be read (curves 1, 2).",
                           "3 entries that this version does not know are not shown, and kept "
                           "in the file"})
    EXPECT_NE(message.find(part), std::string::npos) << part << "\n" << message;

  // what is no panel state at all: every default, and a message
  for (const PlistValue& broken : {PlistValue::integer(1), PlistValue::dictionary(),
                                   dictionaryOf({{"layout", PlistValue::string("1")}})}) {
    LoadedCore d;
    EXPECT_NE(restorePanelState(broken, d.core.fields(), d.core.metastability(), d.core.fluid(),
                                d.core.tables())
                  .find("could not be read"),
              std::string::npos);
    // Compared with a newly loaded document, so a restore that applied something before giving up
    // would show here.
    EXPECT_TRUE(d.core.panelState() == LoadedCore().core.panelState());
  }
}

// A hostile list of curves is not computed past a bound: the document opens in bounded time,
// and its failures take one sentence (they took one each, 20-32 kB for 200).
TEST(DocumentPanelState, ACurveListBeyondAnyUsersIsCut)
{
  PlistValue curves = PlistValue::array();
  // Every curve fails on its value before any rows are computed, so the test stays quick and each
  // curve tried adds one failure to the message.
  for (int k = 0; k < 5000; ++k)
    curves.append(dictionaryOf({{"type", PlistValue::integer(4)},
                                {"value", PlistValue::real(-1)},  // refused at once
                                {"biphasic", PlistValue::boolean(false)}}));
  LoadedCore d;
  const std::string message = restorePanelState(
      dictionaryOf({{"layout", PlistValue::integer(1)}, {"curves", curves}}), d.core.fields(),
      d.core.metastability(), d.core.fluid(), d.core.tables());
  EXPECT_NE(message.find("Only the first 200 of its 5000 metastable curves"), std::string::npos)
      << message.substr(message.size() - 200);
  // Of the 5000 curves 200 are tried. The message names the first five and counts the rest, 200 -
  // 5 = 195, and the closing (200) is the number that failed for this reason.
  EXPECT_NE(message.find("200 curves of the metastable list could not be computed (curves 1, "
                         "2, 3, 4, 5 and 195 more): the isochor's value must be above 0 (200)."),
            std::string::npos)
      << message;
  EXPECT_LT(message.size(), 400u) << message;
}

// The merge starts from the document's own state and takes from the file only what this version
// has no name for.
TEST(DocumentPanelState, ASaveKeepsTheEntriesThisVersionDoesNotKnow)
{
  LoadedCore d;
  const PlistValue own = d.core.panelState();
  // With no state read from a file there is nothing to carry over, and the own state comes back
  // unchanged.
  EXPECT_TRUE(mergePanelState(own, std::nullopt) == own);
  PlistValue read = dictionaryOf({
      {"layout", PlistValue::integer(2)},
      {"fields", dictionaryOf({{"mTsat", PlistValue::real(150)},   // known: the document's
                               {"mPsat", PlistValue::real(4.76)},  // known, now empty: gone
                               {"mFuture", PlistValue::real(1)}})},
      {"choices", PlistValue::integer(3)},  // not even a dictionary: the document's
      {"curves", PlistValue::array({PlistValue::integer(1)})},
      {"tabs", dictionaryOf({{"selected", PlistValue::integer(4)}})},
  });
  const PlistValue merged = mergePanelState(own, read);
  // The merged state carries the layout of the version that writes it, although the file said 2.
  EXPECT_EQ(merged.find("layout")->asInteger(), kPanelStateLayout);
  const PlistValue& fields = *merged.find("fields");
  EXPECT_EQ(fields.find("mTsat")->asReal(), 200);
  // The field is empty now, so the own state lacks it. Treating it as unknown would bring back a
  // value the user had cleared.
  EXPECT_EQ(fields.find("mPsat"), nullptr);
  EXPECT_EQ(fields.find("mFuture")->asReal(), 1);
  EXPECT_TRUE(*merged.find("choices") == *own.find("choices"));
  EXPECT_TRUE(*merged.find("curves") == *own.find("curves"));
  // An unknown entry at the top level is carried over with everything nested in it.
  EXPECT_EQ(merged.find("tabs")->find("selected")->asInteger(), 4);
}

TEST(DocumentPanelState, StatesAreAlikeToTheDigitsTheFieldsShow)
{
  auto state = [](double t) {
    return dictionaryOf({{"fields", dictionaryOf({{"mTsat", PlistValue::real(t)}})}});
  };
  // Rounded to ten digits, both numbers of the second case are 15.54672688 and count as the same,
  // while 200 and 200.001 already differ in the sixth.
  struct Case {
    const char* what;
    PlistValue a, b;
    bool same;
  } cases[] = {
      {"equal", state(200), state(200), true},
      {"a rounding in the twelfth digit", state(15.5467268812), state(15.5467268813), true},
      {"another value", state(200), state(200.001), false},
      {"an entry more", state(200),
       dictionaryOf({{"fields", dictionaryOf({{"mTsat", PlistValue::real(200)},
                                              {"mPsat", PlistValue::real(1)}})}}),
       false},
      {"an integer is no real", state(1),
       dictionaryOf({{"fields", dictionaryOf({{"mTsat", PlistValue::integer(1)}})}}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(samePanelState(c.a, c.b), c.same) << c.what;
    // The comparison must not depend on the order of its arguments. Swapped, the case with an
    // entry more becomes one with an entry less, which a walk over the first state alone would
    // miss.
    EXPECT_EQ(samePanelState(c.b, c.a), c.same) << c.what;
  }
}

TEST(DocumentPanelState, AModifiedDocumentAsksBeforeItCloses)
{
  // The unmodified case answers Cancel on purpose: had the question been asked, the document would
  // stay open, so closing shows that it was not.
  struct Case {
    const char* what;
    bool modified;
    CloseAnswer answer;
    bool saves;  // whether the save succeeds
    bool closes;
    int asked, saved;
  } cases[] = {
      {"unmodified: no question", false, CloseAnswer::Cancel, true, true, 0, 0},
      {"saved", true, CloseAnswer::Save, true, true, 1, 1},
      {"a save that fails or is cancelled", true, CloseAnswer::Save, false, false, 1, 1},
      {"discarded", true, CloseAnswer::Discard, true, true, 1, 0},
      {"cancelled", true, CloseAnswer::Cancel, true, false, 1, 0},
  };
  for (const Case& c : cases) {
    int asked = 0, saved = 0;
    // The callbacks count their calls. The save may run only after the answer Save, and its result
    // then decides whether the document closes.
    EXPECT_EQ(mayCloseDocument(
                  c.modified, [&] { ++asked; return c.answer; },
                  [&] { ++saved; return c.saves; }),
              c.closes)
        << c.what;
    EXPECT_EQ(asked, c.asked) << c.what;
    EXPECT_EQ(saved, c.saved) << c.what;
  }

  // a document is modified once an input differs from what it was at its last save
  LoadedCore d;
  // Sets the state that isModified compares with from here on.
  d.core.markUnmodified();
  EXPECT_FALSE(d.core.isModified());
  d.core.fields().setValue("mHeatingT1", 650);
  EXPECT_TRUE(d.core.isModified());
  // Putting the old value back makes the document unmodified again, so the answer comes from
  // comparing inputs and not from a flag set by each edit.
  d.core.fields().setValue("mHeatingT1", 600);  // back as it was
  EXPECT_FALSE(d.core.isModified());
  d.core.fields().setChoice("mExpaPhase3", 1);
  EXPECT_TRUE(d.core.isModified());
  // The new baseline includes the changed choice, so the document counts as unmodified without the
  // choice being put back.
  d.core.markUnmodified();
  EXPECT_FALSE(d.core.isModified());
}
