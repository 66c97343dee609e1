/*
 * Prints the count held in n and then that many elements from the front of a.
 */
#include <stdio.h>
#define N 15

/* 请勿改动主函数main和其它函数中的任何内容，仅在函数fun的花括号中填入你编写的若干语句。 */
int fun(int a[], int n)
{

}

int main(void)
{
    int a[N] = {2, 2, 2, 3, 4, 4, 5, 6, 6, 6, 6, 7, 8, 9, 9};
    int n, k;
    n = fun(a, N);
    printf("n=%d:", n);
    for (k = 0; k < n; k++)
        printf(" %d", a[k]);
    printf("\n");
    return 0;
}
