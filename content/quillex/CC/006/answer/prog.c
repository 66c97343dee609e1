/*
 * Transposes an N by N matrix in place.
 */
#include <stdio.h>
#define N 4

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
void fun(int a[][N])
{
    int i, j, t;
    /* j starts right of the diagonal so that each pair is swapped once; starting at 0 would swap
       it twice and restore the matrix. */
    for (i = 0; i < N; i++)
        for (j = i + 1; j < N; j++)
        {
            t = a[i][j];
            a[i][j] = a[j][i];
            a[j][i] = t;
        }
}

int main(void)
{
    int a[N][N] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    int i, j;
    fun(a);
    for (i = 0; i < N; i++)
    {
        for (j = 0; j < N; j++)
            printf("%4d", a[i][j]);
        printf("\n");
    }
    return 0;
}
