/*
 * Searches an array by recursive halving and prints the result for four values.
 */
#include <stdio.h>
#define N 10

int fun(int a[], int low, int high, int x)
{
    int mid;
    if (low > high)
/**********found**********/
        return ___1___;
    /* For 0 and 9 this is 4, where 27 stands, so the first lookup ends without recursion. */
    mid = (low + high) / 2;
    if (a[mid] == x)
        return mid;
    else if (a[mid] > x)
/**********found**********/
        return fun(a, low, ___2___, x);
    else
/**********found**********/
        return fun(a, ___3___, high, x);
}

int main(void)
{
    int a[N] = {3, 9, 14, 20, 27, 35, 42, 58, 63, 71};
    int x[4] = {27, 3, 71, 50};
    int i;
    for (i = 0; i < 4; i++)
        printf("%d: %d\n", x[i], fun(a, 0, N - 1, x[i]));
    return 0;
}
