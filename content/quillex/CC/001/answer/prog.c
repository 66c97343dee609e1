/*
 * Finds the largest element, printing 89 and -2.
 */
#include <stdio.h>
#define N 10

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
int fun(int a[], int n)
{
    /* Starting from a[0], not 0, keeps all-negative arrays right; n must be at least 1. */
    int i, max = a[0];
    for (i = 1; i < n; i++)
        if (a[i] > max)
            max = a[i];
    return max;
}

int main(void)
{
    int a[N] = {23, -5, 67, 12, 89, 34, 89, 0, -41, 56};
    int b[3] = {-7, -2, -9};
    printf("max=%d\n", fun(a, N));
    printf("max=%d\n", fun(b, 3));
    return 0;
}
