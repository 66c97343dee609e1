/*
 * Keeps a running value and its index while scanning an int array.
 */
#include <stdio.h>
#define N 10

int fun(int a[], int n, int *pk)
{
    int i, min, k;
    /* Seeding from a[0] lets the loop start at 1, and requires n to be at least 1. */
    min = a[0];
    k = 0;
    for (i = 1; i < n; i++)
/**********found**********/
        if (___1___)
        {
            min = a[i];
/**********found**********/
            ___2___;
        }
/**********found**********/
    ___3___ = k;
    return min;
}

int main(void)
{
    int a[N] = {45, 12, 78, 9, 33, 9, 56, 21, 90, 17};
    int min, k;
    min = fun(a, N, &k);
    printf("min=%d index=%d\n", min, k);
    return 0;
}
