/*
 * Goes through the integers from 2 to m - 1, stores selected ones in b and returns how many were
 * stored.
 */
#include <stdio.h>

int fun(int m, int b[])
{
    int i, j, s, k = 0;
    for (i = 2; i < m; i++)
    {
/**********found**********/
        s = ___1___;
        /* Stopping below i leaves i itself out of the sum. */
        for (j = 1; j < i; j++)
/**********found**********/
            if (___2___)
                s += j;
/**********found**********/
        if (___3___)
            b[k++] = i;
    }
    return k;
}

int main(void)
{
    int b[20], n, i;
    n = fun(1000, b);
    for (i = 0; i < n; i++)
        printf("%d ", b[i]);
    printf("\n");
    return 0;
}
