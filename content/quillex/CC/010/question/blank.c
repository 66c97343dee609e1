/*
 * Fills b from the rows of an M by N matrix, one element per row.
 */
#include <stdio.h>
#define M 3
#define N 4

void fun(int a[M][N], int b[])
{
    int i, j;
/**********found**********/
    for (i = 0; i < ___1___; i++)
    {
/**********found**********/
        b[i] = ___2___;
        /* b[i] must hold its starting value before this loop, because += reads it. */
        for (j = 0; j < N; j++)
/**********found**********/
            b[i] += ___3___;
    }
}

int main(void)
{
    int a[M][N] = {{1, 2, 3, 4}, {10, 20, 30, 40}, {-5, 7, 0, 9}};
    int b[M], i;
    fun(a, b);
    for (i = 0; i < M; i++)
        printf("row %d: %d\n", i, b[i]);
    return 0;
}
