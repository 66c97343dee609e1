/*
 * Shifts array elements one place right, working from the end so that none is overwritten before
 * it is copied.
 */
#include <stdio.h>
#define N 20

int fun(int a[], int n, int x)
{
    int i;
/**********found**********/
    i = ___1___;
/**********found**********/
    while (i >= 0 && ___2___)
    {
        a[i + 1] = a[i];
        i--;
    }
/**********found**********/
    a[___3___] = x;
    return n + 1;
}

int main(void)
{
    /* Seven of the 20 slots are used, which leaves room for three more elements. */
    int a[N] = {3, 8, 15, 22, 37, 41, 56};
    int n = 7, i;
    n = fun(a, n, 25);
    n = fun(a, n, 1);
    n = fun(a, n, 60);
    for (i = 0; i < n; i++)
        printf("%d ", a[i]);
    printf("\n");
    return 0;
}
