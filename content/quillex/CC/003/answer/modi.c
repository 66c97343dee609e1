/*
 * Reverses an array in place, swapping from both ends inwards.
 */
#include <stdio.h>
#define N 9

/* Going past n / 2 would undo the swaps; for n = 9, a[4] stays put. */
void fun(int a[], int n)
{
    int i, t;
/**********found**********/
    for (i = 0; i < n / 2; i++)
    {
        t = a[i];
/**********found**********/
        a[i] = a[n - 1 - i];
        a[n - 1 - i] = t;
    }
}

int main(void)
{
    int a[N] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    int i;
    fun(a, N);
    for (i = 0; i < N; i++)
        printf("%d ", a[i]);
    printf("\n");
    return 0;
}
