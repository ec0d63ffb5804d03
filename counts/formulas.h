// The formulas for the numbers of labelled trees on n vertices, each worked
// out on its own from the numbers in it, never from the trees.
#pragma once

long power(long base, int exponent);
long factorial(int n);
long binomial(int n, int k);            // 0 outside 0 <= k <= n

// S(n, k): the ways to split n things into k non-empty groups, by
// S(n, k) = k S(n-1, k) + S(n-1, k-1), S(0, 0) = 1.
long stirling2(int n, int k);

// Cayley: n^(n-2).
long cayley(int n);

// Trees with k leaves: n!/k! * S(n-2, n-k). The n - k inner vertices are
// the numbers a Pruefer sequence of n - 2 uses, each at least once.
long trees_with_leaves(int n, int k);

// Trees in which vertex 1 has degree d: C(n-2, d-1) * (n-1)^(n-d-1). It
// appears d - 1 times in the sequence, the other places hold any of n - 1.
long trees_with_degree_of_one(int n, int d);

// Labelled trees of a shape with `automorphisms` symmetries: n!/|Aut|.
long trees_of_symmetry(int n, long automorphisms);
