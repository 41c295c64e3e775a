/*
 * Checks the item information of a three-parameter logistic model against worked values, extreme
 * inputs and trends. The static functions form a chain: the success probability p and its slope in
 * the ability give the information, slope² / (p(1 - p)). The last test uses the instance method,
 * which sums that information over the answered items and one candidate.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ItemFactory.h"
#include "adaptivity/FisherInformation.h"

using AdaptivityTest::MakeItem;
using Tarvex::FisherInformation;

TEST(FisherInformation, KnownValues) {
    struct Case {
        double a, b, c, theta, pi, derivation, information;
    };
    // Where theta equals b, p = c + (1 - c) / 2 and the slope is a(1 - c) / 4. For a = 12, c = 0
    // the slope is 3, and 3² / 0.25 = 36.
    for (const Case& k : {Case{1, 0, 0, 0, 0.5, 0.25, 0.25}, Case{12, 5, 0, 5, 0.5, 3.0, 36.0},
                          Case{1, 0, 0.25, 0, 0.625, 0.1875, 0.1875 * 0.1875 / (0.625 * 0.375)}}) {
        SCOPED_TRACE(k.a);
        EXPECT_DOUBLE_EQ(FisherInformation::Pi(k.a, k.b, k.c, k.theta), k.pi);
        EXPECT_DOUBLE_EQ(FisherInformation::PiDerivation(k.a, k.b, k.c, k.theta), k.derivation);
        EXPECT_DOUBLE_EQ(FisherInformation::FisherReduced(k.a, k.b, k.c, k.theta), k.information);
    }
}

TEST(FisherInformation, FarEasyOrHardItemsGiveFiniteSmallInformation) {
    // (a, b, c, theta): the probability of failure or of success rounds to 0 or 1.
    for (const auto& [a, b, c, theta] : {std::array<double, 4>{12, 1, 0.3, 6}, {12, 1, 0, 10}, {12, 10, 0, -60},
                                         {12, -60, 0, 10}, {100, 0, 0, 10}}) {
        // An exponent a(theta - b) of 60 already rounds 1 - p to 0, a zero divisor in the plain
        // formula; one of 840 takes e^z out of the range of double.
        const double information = FisherInformation::FisherReduced(a, b, c, theta);
        EXPECT_TRUE(std::isfinite(information)) << a << " " << b << " " << c << " " << theta;
        EXPECT_GE(information, 0.0);
        EXPECT_LT(information, 1e-6);
        EXPECT_TRUE(std::isfinite(FisherInformation::Pi(a, b, c, theta)));
        EXPECT_TRUE(std::isfinite(FisherInformation::PiDerivation(a, b, c, theta)));
    }
}

TEST(FisherInformation, GuessingMovesThePeakToEasierItems) {
    // The margin is narrow: about 21.6 at difficulty 5 against 21.7 at 4.95. A much easier item
    // lies past the peak and gives less again.
    const double atAbility = FisherInformation::FisherReduced(12, 5, 0.25, 5);
    const double easier = FisherInformation::FisherReduced(12, 4.95, 0.25, 5);
    EXPECT_GT(easier, atAbility);
    EXPECT_LT(atAbility, FisherInformation::FisherReduced(12, 5, 0, 5));
}

TEST(FisherInformation, CriteriaSumsTheWindowAndTheCandidateAtEachAbility) {
    FisherInformation criteria;
    const auto candidate = MakeItem(5.0f);
    EXPECT_DOUBLE_EQ(criteria.CalculateCriteria({}, 5.0f, *candidate), 36.0);

    const Tarvex::ItemList answered = {MakeItem(5.0f, 12, Tarvex::AnswerState::Success),
                                       MakeItem(3.0f, 12, Tarvex::AnswerState::Failed)};
    const auto expectedAt = [&](double theta) {
        // Outcomes play no part, so the solved and the failed item count alike; the last term is
        // the candidate.
        return FisherInformation::FisherReduced(12, 5, 0, theta) + FisherInformation::FisherReduced(12, 3, 0, theta) +
               FisherInformation::FisherReduced(12, 5, 0, theta);
    };
    // The same window at another ability, and a changed item in it, must not reuse an old sum.
    EXPECT_DOUBLE_EQ(criteria.CalculateCriteria(answered, 5.0f, *candidate), expectedAt(5.0));
    EXPECT_DOUBLE_EQ(criteria.CalculateCriteria(answered, 4.0f, *candidate), expectedAt(4.0));
    // The list is const, but its shared pointers still allow changing the item.
    answered[1]->Difficulty(5.0f);
    EXPECT_DOUBLE_EQ(criteria.CalculateCriteria(answered, 4.0f, *candidate),
                     3 * FisherInformation::FisherReduced(12, 5, 0, 4.0));
    EXPECT_DOUBLE_EQ(criteria.CalculateCriteria(answered, 4.0f, *MakeItem(4.0f)),
                     2 * FisherInformation::FisherReduced(12, 5, 0, 4.0) + 36.0);
}
