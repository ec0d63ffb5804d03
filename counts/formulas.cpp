/*
 * Evaluates counting formulas for labelled trees in long arithmetic, the later ones built from the
 * powers, factorials, binomials and Stirling numbers above them.
 */
#include "counts/formulas.h"

long power(long base, int exponent)
{
    long out = 1;
    for (int k = 0; k < exponent; ++k)
        out *= base;
    return out;
}

long factorial(int n)
{
    long out = 1;
    for (int k = 2; k <= n; ++k)
        out *= k;
    return out;
}

long binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    long out = 1;
    // For binomial(5, 2), out goes 1 * 4 / 1 = 4, then 4 * 5 / 2 = 10.
    for (int j = 1; j <= k; ++j)
        out = out * (n - k + j) / j;   // exact: a binomial at every step
    return out;
}

long stirling2(int n, int k)
{
    if (n == 0 || k == 0)
        return n == k ? 1 : 0;
    if (k > n)
        return 0;
    return k * stirling2(n - 1, k) + stirling2(n - 1, k - 1);
}

long cayley(int n)
{
    return n == 1 ? 1 : power(n, n - 2);
}

long trees_with_leaves(int n, int k)
{
    if (k < 0 || k > n || n < 2)
        return 0;
    // The first division is exact since k <= n. Six vertices with three leaves give 720 / 6 * S(4,
    // 3) = 120 * 6 = 720.
    return factorial(n) / factorial(k) * stirling2(n - 2, n - k);
}

long trees_with_degree_of_one(int n, int d)
{
    if (d < 1 || d > n - 1)
        return 0;
    return binomial(n - 2, d - 1) * power(n - 1, n - d - 1);
}

long trees_of_symmetry(int n, long automorphisms)
{
    return factorial(n) / automorphisms;
}
